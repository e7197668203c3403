// Full-screen pass for the rendering test: every colour turned to its opposite.
#ifdef VERTEX
uniform mat4 u_MVP;
in vec3 a_Position;
in vec2 a_TexCoord;
out vec2 v_TexCoord;

void main()
{
    v_TexCoord = a_TexCoord;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_TexCoord;
out vec4 o_Color;

void main()
{
    o_Color = vec4(1.0 - texture(_MainTex, v_TexCoord).rgb, 1.0);
}
#endif

// A soft round dot in the particle's colour (times the texture, white when none is set).
#ifdef VERTEX
uniform mat4 u_MVP;
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
out vec2 v_TexCoord;
out vec4 v_Color;

void main()
{
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 o_Color;

void main()
{
    float fromCentre = length(v_TexCoord * 2.0 - 1.0);
    float edge = clamp((1.0 - fromCentre) * 3.0, 0.0, 1.0);
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color;
    o_Color = vec4(color.rgb, color.a * edge);
}
#endif

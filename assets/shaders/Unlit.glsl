// Texture times vertex colour times _Color: sprites, UI rectangles and plain meshes.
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
uniform vec4 _Color;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 o_Color;

void main()
{
    o_Color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
}
#endif

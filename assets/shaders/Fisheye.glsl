// Full-screen lens: _Distortion 0 copies the picture; larger values magnify the centre and squeeze the
// edges, as a fisheye lens does.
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
uniform float _Distortion;
uniform vec4 u_ScreenSize;
in vec2 v_TexCoord;
out vec4 o_Color;

void main()
{
    vec2 fromCentre = v_TexCoord - 0.5;
    // Distance measured in screen proportions, so the lens stays round on a tall screen.
    vec2 shape = vec2(u_ScreenSize.x * u_ScreenSize.w, 1.0);
    float reach = dot(fromCentre * shape, fromCentre * shape);
    vec2 source = 0.5 + fromCentre * (1.0 - _Distortion * reach);
    o_Color = vec4(texture(_MainTex, source).rgb, 1.0);
}
#endif

// The camera's one full-screen pass. _Distortion bends the picture as a fisheye lens does (0 leaves it
// straight; larger values magnify the centre and squeeze the edges). _Interference (0 to 1) disturbs it
// as a poor video link does: a band that rolls up the screen, lines slipping sideways, colours bleeding
// apart, scan lines, wide bands of interference and noise. Both live in one pass because every
// full-screen pass costs a whole screen of pixels.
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
uniform float _Interference;
uniform vec4 u_ScreenSize;
uniform float u_Time;
in vec2 v_TexCoord;
out vec4 o_Color;

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

vec2 Lens(vec2 uv)
{
    vec2 fromCentre = uv - 0.5;
    // Distance measured in screen proportions, so the lens stays round on a tall screen.
    vec2 shape = vec2(u_ScreenSize.x * u_ScreenSize.w, 1.0);
    float reach = dot(fromCentre * shape, fromCentre * shape);
    return 0.5 + fromCentre * (1.0 - _Distortion * reach);
}

vec3 Disturbed(vec2 uv)
{
    float row = v_TexCoord.y;
    float roll = fract(row - u_Time * 0.23);
    float band = smoothstep(0.0, 0.05, roll) * (1.0 - smoothstep(0.05, 0.14, roll));
    float line = floor(row * 320.0);
    float jitter = (Hash(vec2(line, floor(u_Time * 20.0))) - 0.5) * (0.003 + 0.035 * band);
    uv.x += jitter * _Interference;
    float bleed = (0.0025 + 0.006 * band) * _Interference;
    vec3 color = vec3(texture(_MainTex, uv + vec2(bleed, 0.0)).r, texture(_MainTex, uv).g,
                      texture(_MainTex, uv - vec2(bleed, 0.0)).b);
    float scan = 0.8 + 0.2 * step(0.5, fract(row * 270.0));
    float bands = 0.05 * sin(row * 37.0 + u_Time * 4.0) + 0.22 * band;
    float noise = (Hash(gl_FragCoord.xy + fract(u_Time * 7.0) * 97.0) - 0.5) * 0.2;
    vec3 disturbed = color * scan + vec3(bands * 0.8, bands, bands * 0.9) + noise;
    return mix(color, disturbed, _Interference);
}

void main()
{
    vec2 uv = Lens(v_TexCoord);
    if (_Interference > 0.0)
        o_Color = vec4(Disturbed(uv), 1.0);
    else
        o_Color = vec4(texture(_MainTex, uv).rgb, 1.0);
}
#endif

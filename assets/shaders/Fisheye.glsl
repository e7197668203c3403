// The camera's one full-screen pass. _Distortion bends the picture as a fisheye lens does (0 leaves it
// straight; larger values magnify the centre and squeeze the edges). With the keyword
// TRANSMISSION_ERROR, _Interference (0 to 1) disturbs it as a poor video link does: a band that rolls up the screen, lines slipping sideways, colours bleeding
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

// A cheap scatter without sines: a software renderer pays for every instruction of every pixel.
float Hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// A soft wave of period 1 between 0 and 1, in place of a sine.
float Wave(float x)
{
    return abs(fract(x) - 0.5) * 2.0;
}

vec2 Lens(vec2 uv)
{
    vec2 fromCentre = uv - 0.5;
    // Distance measured in screen proportions, so the lens stays round on a tall screen.
    vec2 shape = vec2(u_ScreenSize.x * u_ScreenSize.w, 1.0);
    float reach = dot(fromCentre * shape, fromCentre * shape);
    float cornerReach = dot(0.5 * shape, 0.5 * shape);
    // Barrel distortion that keeps the corners where they are: the centre is magnified, the edges
    // squeezed, and nothing is read from outside the picture.
    return 0.5 + fromCentre * (1.0 + _Distortion * reach) / (1.0 + _Distortion * cornerReach);
}

#ifdef TRANSMISSION_ERROR
vec3 Disturbed(vec2 uv)
{
    float row = v_TexCoord.y;
    // A band of heavier disturbance rolls up the screen, as a slipping vertical hold does.
    float roll = fract(row - u_Time * 0.23);
    float band = smoothstep(0.0, 0.05, roll) * (1.0 - smoothstep(0.05, 0.14, roll));
    // Lines slip sideways together in groups, more inside the band.
    float jitter = (Hash(vec2(floor(row * 320.0), floor(u_Time * 20.0))) - 0.5) * (0.003 + 0.035 * band);
    uv.x += jitter * _Interference;
    // Red bleeds to the right of the picture: one more look at it, a little to the left.
    float bleed = (0.003 + 0.007 * band) * _Interference;
    vec3 color = texture(_MainTex, uv).rgb;
    color.r = mix(color.r, texture(_MainTex, uv - vec2(bleed, 0.0)).r, 0.85);
    float scan = 0.8 + 0.2 * step(0.5, fract(row * 270.0));
    float bands = 0.05 * Wave(row * 6.0 + u_Time * 0.6) + 0.22 * band;
    float noise = (Hash(gl_FragCoord.xy + fract(u_Time * 7.0) * 97.0) - 0.5) * 0.2;
    vec3 disturbed = color * scan + vec3(bands * 0.8, bands, bands * 0.9) + noise;
    return mix(color, disturbed, _Interference);
}
#endif

void main()
{
    vec2 uv = Lens(v_TexCoord);
#ifdef TRANSMISSION_ERROR
    o_Color = vec4(Disturbed(uv), 1.0);
#else
    o_Color = vec4(texture(_MainTex, uv).rgb, 1.0);
#endif
}
#endif

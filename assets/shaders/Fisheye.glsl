// The camera's one full-screen pass. _Distortion bends the picture as a fisheye lens does (0 leaves it
// straight; larger values magnify the centre and squeeze the edges). With the keyword
// TRANSMISSION_ERROR, _Interference (0 to 1) disturbs it as a poor video link does: a band that rolls up
// the screen, bands of the picture slipping sideways, colours bleeding apart, scan lines, wide bands of
// interference and noise. Both live in one pass because every full-screen pass costs a whole screen of
// pixels. The pass is drawn as a grid: what changes smoothly over the screen (the lens's bend, the bands)
// is worked out at the grid's corners and only interpolated for each pixel. The pass can also draw the
// scene's sky: a vertical gradient of eight stops (_SkyColor0 to _SkyColor7 at the heights in
// _SkyHeights0 and _SkyHeights1, from the picture's bottom up), shown where the scene's alpha leaves the
// picture uncovered; a picture that covers itself everywhere hides it.
#ifdef VERTEX
uniform mat4 u_MVP;
uniform float _Distortion;
uniform vec4 u_ScreenSize;
uniform float u_Time;
in vec3 a_Position;
in vec2 a_TexCoord;
out vec2 v_LensUv;
out vec3 v_Sky;
uniform vec4 _SkyColor0;
uniform vec4 _SkyColor1;
uniform vec4 _SkyColor2;
uniform vec4 _SkyColor3;
uniform vec4 _SkyColor4;
uniform vec4 _SkyColor5;
uniform vec4 _SkyColor6;
uniform vec4 _SkyColor7;
uniform vec4 _SkyHeights0;
uniform vec4 _SkyHeights1;
#ifdef TRANSMISSION_ERROR
uniform float _Interference;
// How far red bleeds (in pixels) and how much the bands light the picture, both at the interference's
// strength: they change smoothly down the screen.
out float v_BleedPixels;
out float v_Glow;
// Linear over the screen, so exact when interpolated over the flat grid: the scan lines' phase down the
// screen and the noise's before its scatter (what it reads of the pixel's place).
out float v_ScanPhase;
out float v_NoisePhase;
// How far the picture slips sideways: one value per row of the grid's cells (both triangles of a cell
// take it from their last corner, on the cell's upper edge), so the picture tears in bands, worked out
// at the corners instead of for every pixel.
flat out float v_Slip;
// How deep the scan lines and the noise cut.
flat out float v_Depth;
#endif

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

// How far a height is from one stop of the gradient to the next, 0 to 1.
float Between(float height, float low, float high)
{
    return clamp((height - low) / max(high - low, 1e-5), 0.0, 1.0);
}

// The sky is smooth down the picture, so it is worked out at the grid's corners too.
vec3 Sky(float height)
{
    vec3 sky = _SkyColor0.rgb;
    sky = mix(sky, _SkyColor1.rgb, Between(height, _SkyHeights0.x, _SkyHeights0.y));
    sky = mix(sky, _SkyColor2.rgb, Between(height, _SkyHeights0.y, _SkyHeights0.z));
    sky = mix(sky, _SkyColor3.rgb, Between(height, _SkyHeights0.z, _SkyHeights0.w));
    sky = mix(sky, _SkyColor4.rgb, Between(height, _SkyHeights0.w, _SkyHeights1.x));
    sky = mix(sky, _SkyColor5.rgb, Between(height, _SkyHeights1.x, _SkyHeights1.y));
    sky = mix(sky, _SkyColor6.rgb, Between(height, _SkyHeights1.y, _SkyHeights1.z));
    sky = mix(sky, _SkyColor7.rgb, Between(height, _SkyHeights1.z, _SkyHeights1.w));
    return sky;
}

// A soft wave of period 1 between 0 and 1, in place of a sine.
float Wave(float x)
{
    return abs(fract(x) - 0.5) * 2.0;
}

// A cheap scatter without sines, between 0 and 1: a different value for each row of the grid (any
// multiple of the row that differs between them) and each frame.
float BandScatter(float band, float frame)
{
    return fract(fract(band * 0.1031 + frame * 0.7548) * (band + frame * 3.7 + 33.33) * 0.9279);
}

void main()
{
    v_LensUv = Lens(a_TexCoord);
    v_Sky = Sky(v_LensUv.y);
    gl_Position = u_MVP * vec4(a_Position, 1.0);
#ifdef TRANSMISSION_ERROR
    float row = a_TexCoord.y;
    // A band of heavier disturbance rolls up the screen, as a slipping vertical hold does. It is 0 at both
    // ends of the roll, so it interpolates smoothly across the wrap.
    float roll = fract(row - u_Time * 0.23);
    float band = smoothstep(0.0, 0.05, roll) * (1.0 - smoothstep(0.05, 0.14, roll));
    float frame = floor(u_Time * 20.0);
    // Bands slip sideways, more inside the rolling band.
    float reach = (0.003 + 0.035 * band) * _Interference;
    v_Slip = (BandScatter(row * 100.0, frame) - 0.5) * reach;
    // Red bleeds to the right of the picture, by a share of its width.
    v_BleedPixels = (0.003 + 0.007 * band) * 0.85 * _Interference * u_ScreenSize.x;
    v_Glow = (0.05 * Wave(row * 6.0 + u_Time * 0.6) + 0.22 * band) * _Interference;
    v_ScanPhase = row * 270.0;
    // The noise's pattern is a gradient over the pixels, shifted from frame to frame.
    vec2 pixel = (gl_Position.xy * 0.5 + 0.5) * u_ScreenSize.xy;
    vec2 noiseShift = floor(fract(u_Time * 7.0) * 97.0) * vec2(5.0, 3.0);
    v_NoisePhase = dot(pixel + noiseShift, vec2(0.06711056, 0.00583715));
    v_Depth = 0.2 * _Interference;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_LensUv;
in vec3 v_Sky;
out vec4 o_Color;

// The scene over its sky: what the scene drew has added up its alpha towards 1.
vec3 Picture(vec2 uv)
{
    vec4 scene = texture(_MainTex, uv);
    return scene.rgb + v_Sky * (1.0 - scene.a);
}

#ifdef TRANSMISSION_ERROR
in float v_BleedPixels;
in float v_Glow;
in float v_ScanPhase;
in float v_NoisePhase;
flat in float v_Slip;
flat in float v_Depth;

// The picture is read once: the red that bleeds to the right comes from how red changes towards the
// left neighbour, not from a second look at the picture. Every term is already at the interference's
// strength, so the undisturbed picture needs no mixing in.
vec3 Disturbed(vec2 uv)
{
    uv.x += v_Slip;
    vec3 color = Picture(uv);
    color.r = clamp(color.r - dFdx(color.r) * v_BleedPixels, 0.0, 1.0);
    float depth = v_Depth;
    float scan = 1.0 - depth + depth * step(0.5, fract(v_ScanPhase));
    // A cheap scatter without sines: a software renderer pays for every instruction of every pixel.
    float noise = (fract(52.9829189 * fract(v_NoisePhase)) - 0.5) * depth;
    return color * scan + (v_Glow * vec3(0.8, 1.0, 0.9) + noise);
}
#endif

void main()
{
#ifdef TRANSMISSION_ERROR
    o_Color = vec4(Disturbed(v_LensUv), 1.0);
#else
    o_Color = vec4(Picture(v_LensUv), 1.0);
#endif
}
#endif

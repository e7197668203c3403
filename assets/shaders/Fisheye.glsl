// The camera's one full-screen pass. _Distortion bends the picture as a fisheye lens does (0 leaves it
// straight; larger values magnify the centre and squeeze the edges). With the keyword
// TRANSMISSION_ERROR, _Interference (0 to 1) disturbs it as a poor video link does: a band that rolls up
// the screen, lines slipping sideways, colours bleeding apart, scan lines, wide bands of interference and
// noise. Both live in one pass because every full-screen pass costs a whole screen of pixels.
// The pass is drawn as a grid: what changes smoothly over the screen (the lens's bend, the bands) is worked
// out at the grid's corners and only interpolated for each pixel.
#ifdef VERTEX
uniform mat4 u_MVP;
uniform float _Distortion;
uniform vec4 u_ScreenSize;
uniform float u_Time;
in vec3 a_Position;
in vec2 a_TexCoord;
out vec2 v_TexCoord;
out vec2 v_LensUv;
#ifdef TRANSMISSION_ERROR
uniform float _Interference;
// How far lines slip and red bleeds (in uv and in pixels) and how much the bands light the picture, all
// at the interference's strength: they change smoothly down the screen.
out float v_JitterReach;
out float v_BleedPixels;
out float v_Glow;
// What changes from frame to frame but not over the screen, worked out once instead of for every pixel:
// the row scatter's offsets, the noise's, and the depth of the scan lines and the noise.
flat out vec4 v_Frame;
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

// A soft wave of period 1 between 0 and 1, in place of a sine.
float Wave(float x)
{
    return abs(fract(x) - 0.5) * 2.0;
}

void main()
{
    v_TexCoord = a_TexCoord;
    v_LensUv = Lens(a_TexCoord);
#ifdef TRANSMISSION_ERROR
    float row = a_TexCoord.y;
    // A band of heavier disturbance rolls up the screen, as a slipping vertical hold does. It is 0 at both
    // ends of the roll, so it interpolates smoothly across the wrap.
    float roll = fract(row - u_Time * 0.23);
    float band = smoothstep(0.0, 0.05, roll) * (1.0 - smoothstep(0.05, 0.14, roll));
    v_JitterReach = (0.003 + 0.035 * band) * _Interference;
    // Red bleeds to the right of the picture, by a share of its width.
    v_BleedPixels = (0.003 + 0.007 * band) * 0.85 * _Interference * u_ScreenSize.x;
    v_Glow = (0.05 * Wave(row * 6.0 + u_Time * 0.6) + 0.22 * band) * _Interference;
    float frame = floor(u_Time * 20.0);
    vec2 noiseShift = floor(fract(u_Time * 7.0) * 97.0) * vec2(5.0, 3.0);
    v_Frame = vec4(frame * 0.7548, frame * 3.7 + 33.33, dot(noiseShift, vec2(0.06711056, 0.00583715)),
                   0.2 * _Interference);
#endif
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_TexCoord;
in vec2 v_LensUv;
out vec4 o_Color;

#ifdef TRANSMISSION_ERROR
in float v_JitterReach;
in float v_BleedPixels;
in float v_Glow;
flat in vec4 v_Frame;

// Cheap scatters without sines, a few multiplies each: a software renderer pays for every instruction of
// every pixel. One per pixel (a gradient noise whose pattern hides under its shift from frame to frame),
// one per group of rows.
float PixelNoise(vec2 pixel)
{
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)) + v_Frame.z));
}

float RowScatter(float row)
{
    return fract(fract(row * 0.1031 + v_Frame.x) * (row + v_Frame.y) * 0.9279);
}

// The picture is read once: the red that bleeds to the right comes from how red changes towards the
// left neighbour, not from a second look at the picture. Every term is already at the interference's
// strength, so the undisturbed picture needs no mixing in.
vec3 Disturbed(vec2 uv)
{
    float row = v_TexCoord.y;
    // Lines slip sideways together in groups, more inside the rolling band.
    uv.x += (RowScatter(floor(row * 320.0)) - 0.5) * v_JitterReach;
    vec3 color = texture(_MainTex, uv).rgb;
    color.r = clamp(color.r - dFdx(color.r) * v_BleedPixels, 0.0, 1.0);
    float depth = v_Frame.w;
    float scan = 1.0 - depth + depth * step(0.5, fract(row * 270.0));
    float noise = (PixelNoise(gl_FragCoord.xy) - 0.5) * depth;
    return color * scan + (v_Glow * vec3(0.8, 1.0, 0.9) + noise);
}
#endif

void main()
{
#ifdef TRANSMISSION_ERROR
    o_Color = vec4(Disturbed(v_LensUv), 1.0);
#else
    o_Color = vec4(texture(_MainTex, v_LensUv).rgb, 1.0);
#endif
}
#endif

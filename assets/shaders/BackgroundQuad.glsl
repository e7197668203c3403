// A vertical gradient of three colours, as a sky reads from above: _Color1 at the top blends into _Color2
// down to _ColorEnd1 (0..1 of the quad from its top), which blends into _Color3 down to _ColorEnd2.
#ifdef VERTEX
uniform mat4 u_MVP;
in vec3 a_Position;
in vec2 a_TexCoord;
out float v_Height;

void main()
{
    v_Height = 1.0 - a_TexCoord.y;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform float _ColorEnd1;
uniform float _ColorEnd2;
in float v_Height;
out vec4 o_Color;

float Band(float from, float to, float height)
{
    return clamp((height - from) / max(to - from, 0.0001), 0.0, 1.0);
}

void main()
{
    vec4 color = mix(_Color1, _Color2, Band(0.0, _ColorEnd1, v_Height));
    color = mix(color, _Color3, Band(_ColorEnd1, _ColorEnd2, v_Height));
    o_Color = vec4(color.rgb, 1.0);
}
#endif

#include "engine/math/Math.h"

#include <numbers>

namespace engine
{
namespace
{
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quat operator*(Quat a, Quat b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    const float length = axis.Length();
    if (length == 0.0f)
        return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees)
{
    const Quat yaw = AngleAxis(degrees.y, {0, 1, 0});
    const Quat pitch = AngleAxis(degrees.x, {1, 0, 0});
    const Quat roll = AngleAxis(degrees.z, {0, 0, 1});
    return yaw * pitch * roll;
}

Vec3 Quat::ToEuler() const
{
    // Inverse of yaw * pitch * roll (Y-X-Z intrinsic order).
    const float sinPitch = 2.0f * (w * x - y * z);
    float pitch;
    float yaw;
    float roll;
    if (std::fabs(sinPitch) >= 0.9999f)
    {
        // Gimbal lock: fold roll into yaw.
        pitch = std::copysign(90.0f, sinPitch);
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        roll = 0.0f;
    }
    else
    {
        pitch = std::asin(sinPitch) * kRadToDeg;
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Vec3 Quat::Rotate(Vec3 v) const
{
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

} // namespace engine

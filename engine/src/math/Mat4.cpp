#include "engine/math/Mat4.h"

#include <cmath>
#include <numbers>

namespace engine
{

Mat4 Mat4::TranslationRotationScale(Vec3 translation, Quat rotation, Vec3 scale)
{
    const Vec3 axisX = rotation.Rotate({scale.x, 0.0f, 0.0f});
    const Vec3 axisY = rotation.Rotate({0.0f, scale.y, 0.0f});
    const Vec3 axisZ = rotation.Rotate({0.0f, 0.0f, scale.z});
    Mat4 result;
    result.m = {axisX.x, axisX.y, axisX.z, 0.0f, axisY.x,       axisY.y,       axisY.z,       0.0f,
                axisZ.x, axisZ.y, axisZ.z, 0.0f, translation.x, translation.y, translation.z, 1.0f};
    return result;
}

Mat4 Mat4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
    const float depthRange = farPlane - nearPlane;
    Mat4 result;
    result.m = {focal / aspect,
                0.0f,
                0.0f,
                0.0f,
                0.0f,
                focal,
                0.0f,
                0.0f,
                0.0f,
                0.0f,
                (farPlane + nearPlane) / depthRange,
                1.0f,
                0.0f,
                0.0f,
                -2.0f * farPlane * nearPlane / depthRange,
                0.0f};
    return result;
}

Mat4 Mat4::PixelOrtho(float width, float height)
{
    Mat4 result;
    result.m = {2.0f / width, 0.0f, 0.0f, 0.0f, 0.0f,  2.0f / height, 0.0f, 0.0f,
                0.0f,         0.0f, 1.0f, 0.0f, -1.0f, -1.0f,         0.0f, 1.0f};
    return result;
}

Vec3 Mat4::TransformPoint(Vec3 point) const
{
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    return result;
}

} // namespace engine

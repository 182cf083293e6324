/*
 * Builds and takes apart rotations and affine transforms in single precision. Euler angles become
 * a quaternion by multiplying one turn per axis; a quaternion becomes a 3x3 matrix when a vector
 * is turned, angles are read back or a transform is composed. Matrices act on column vectors, so
 * in a product the right-hand factor is applied first, and FromEuler and ToEuler must agree on the
 * axis order.
 */
#include "engine/core/transform_math.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

// `axis` must have unit length for the result to be a unit quaternion. 90 degrees about y gives
// about {0.707, 0, 0.707, 0}.
Quat AxisAngle(float degrees, Vec3 axis) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input: -450 becomes -90 and then 270. A tiny negative such as
    // -1e-6 rounds up to 360 in this addition, and the next line turns that into 0.
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0;  // an angle a hair below a full turn reads as none
    return d;
}

// Rotation matrix of a unit quaternion.
void ToMatrix(const Quat& q, float r[3][3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz), r[0][1] = 2 * (xy - wz), r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz), r[1][1] = 1 - 2 * (xx + zz), r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy), r[2][1] = 2 * (yz + wx), r[2][2] = 1 - 2 * (xx + yy);
}

}  // namespace

Quat Quat::FromEuler(Vec3 degrees) {
    // Most of a scene is not turned; the trigonometry below gives exactly this for it.
    if (degrees.x == 0 && degrees.y == 0 && degrees.z == 0) return Quat{1, 0, 0, 0};
    return AxisAngle(degrees.y, {0, 1, 0}) * AxisAngle(degrees.x, {1, 0, 0}) *
           AxisAngle(degrees.z, {0, 0, 1});
}

Vec3 Quat::ToEuler() const {
    float r[3][3];
    ToMatrix(*this, r);
    // R = Ry * Rx * Rz, so R[1][2] = -sin(x).
    const float sx = std::clamp(-r[1][2], -1.f, 1.f);
    // The clamp matters because rounding can push the entry slightly past 1, where asin gives NaN.
    // x comes back within 90 degrees of zero, so (100, 0, 0) reads as (80, 180, 180), the same
    // rotation.
    const float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(r[0][2], r[2][2]);
        az = std::atan2(r[1][0], r[1][1]);
    } else {  // gimbal lock: fold the whole turn into y
        // Near x = 90 or -90 the other two angles turn about the same axis, and the terms used
        // above shrink to zero. (90, 50, 20) reads back as (90, 30, 0).
        ay = std::atan2(-r[2][0], r[0][0]);
        az = 0;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(Vec3 v) const {
    float r[3][3];
    ToMatrix(*this, r);
    return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z,
            r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
            r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
}

Affine3 Affine3::Compose(Vec3 position, const Quat& rotation, Vec3 scale) {
    Affine3 out;
    ToMatrix(rotation, out.m);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling the columns applies the scale before the rotation, along the local axes.
    for (auto& row : out.m)
        for (int c = 0; c < 3; ++c) row[c] *= s[c];
    out.t = position;
    return out;
}

Affine3 Affine3::operator*(const Affine3& o) const {
    Affine3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
    out.t = Apply(o.t);
    return out;
}

Vec3 Affine3::ApplyLinear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine3::Apply(Vec3 p) const {
    return ApplyLinear(p) + t;
}

Affine3 Affine3::Inverse(bool* invertible) const {
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // The limit is absolute, so a uniform scale of 0.00005 (determinant about 1.25e-13) already
    // counts as collapsed.
    if (invertible) *invertible = std::fabs(det) > 1e-12f;
    if (std::fabs(det) <= 1e-12f) return {};
    const float inv = 1.f / det;
    Affine3 out;
    out.m[0][0] = c00 * inv;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    out.m[1][0] = c01 * inv;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    out.m[2][0] = c02 * inv;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // From q = m * p + t follows p = inv(m) * q - inv(m) * t, so the linear part must be filled in
    // first.
    out.t = -out.ApplyLinear(t);
    return out;
}

}  // namespace engine

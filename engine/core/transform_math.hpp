#pragma once

#include "engine/core/vec.hpp"

namespace engine {

// Rotation as a unit quaternion. Euler angles are degrees applied z first, then x, then y,
// so a card turned about the vertical axis keeps its in-plane tilt.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat FromEuler(Vec3 degrees);
    Vec3 ToEuler() const;  // each angle in [0, 360)
    Quat operator*(const Quat& o) const;
    Quat Inverse() const { return {w, -x, -y, -z}; }
    Vec3 Rotate(Vec3 v) const;
};

// Linear part plus translation: p -> m * p + t.
struct Affine3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    static Affine3 Compose(Vec3 position, const Quat& rotation, Vec3 scale);
    Affine3 operator*(const Affine3& o) const;  // this after o
    Vec3 Apply(Vec3 p) const;
    Vec3 ApplyLinear(Vec3 v) const;
    // A collapsed transform (scale 0) has no inverse; the identity is returned in its place
    // and `invertible` says so.
    Affine3 Inverse(bool* invertible = nullptr) const;
};

}  // namespace engine

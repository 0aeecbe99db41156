#pragma once
// A 4 x 4 affine transform matrix, stored by rows, for points and directions in column-vector form.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform;

struct Matrix4x4 {
    // m[row][column].
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity();
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    // This transform applied after the other.
    Matrix4x4 operator*(const Matrix4x4& other) const;
    // The affine part applied to a point (translation included).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // The linear part applied to a direction (no translation).
    Vector3 MultiplyVector(Vector3 direction) const;
    bool operator==(const Matrix4x4&) const = default;
};

// The matrix taking the transform's local space to the world, through every ancestor.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine

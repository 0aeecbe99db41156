/*
 * Builds and applies affine matrices whose translation sits in the last column. A local-to-world
 * matrix is composed by walking from a transform up through its parents, multiplying each parent's
 * matrix on the left. Points take the translation and directions leave it out.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 identity;
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
    return identity;
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    // The columns are the rotated axes, each times its scale.
    const Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                             rotation * Vector3{0, 0, scale.z}};
    // Starts all zero, so the bottom row needs only its last element set to become 0, 0, 0, 1.
    Matrix4x4 trs;
    for (int column = 0; column < 3; ++column) {
        trs.m[0][column] = axes[column].x;
        trs.m[1][column] = axes[column].y;
        trs.m[2][column] = axes[column].z;
    }
    trs.m[0][3] = translation.x;
    trs.m[1][3] = translation.y;
    trs.m[2][3] = translation.z;
    trs.m[3][3] = 1;
    return trs;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 product;
    // The sums accumulate straight into product, relying on its zero start.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k) product.m[row][column] += m[row][k] * other.m[k][column];
    return product;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // The bottom row is ignored and nothing is divided by w, so this is right only for affine
    // matrices.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 matrix = Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    // The order matters: a parent must act after its descendants. A child at x = 1 under an
    // unrotated parent at x = 5 with scale 2 lands at 5 + 2 * 1 = 7.
    for (const GameObject* parent = transform.GetGameObject().Parent(); parent; parent = parent->Parent()) {
        const Transform& above = parent->GetTransform();
        matrix = Matrix4x4::TRS(above.LocalPosition(), above.LocalRotation(), above.LocalScale()) * matrix;
    }
    return matrix;
}

}  // namespace engine

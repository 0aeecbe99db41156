/*
 * Checks how a matrix composes translation, rotation and scale, in which order a product applies
 * its two factors, and that the matrix built from a transform agrees with the transform itself.
 * The first two tests need just the maths; the last creates game objects and so runs on the engine
 * fixture.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using Matrix4x4Test = testing_support::EngineTest;

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 3, 1});
    // (1, 1, 1) scaled to (2, 3, 1), turned a quarter about z to (-3, 2, 1), then moved.
    EXPECT_TRUE(NearlyEqual(trs.MultiplyPoint3x4({1, 1, 1}), {-2, 4, 4}));
    // A vector has no place, so the translation is left out: (-3, 2, 1) here against (-3 + 1, 2 +
    // 2, 1 + 3) for the point.
    EXPECT_TRUE(NearlyEqual(trs.MultiplyVector({1, 1, 1}), {-3, 2, 1}));
    EXPECT_EQ(Matrix4x4::Identity() * trs, trs);
    EXPECT_EQ(trs * Matrix4x4::Identity(), trs);
}

TEST(Matrix4x4, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({5, 0, 0}, Quaternion::Identity(), Vector3::One());
    const Matrix4x4 grow = Matrix4x4::TRS({}, Quaternion::Identity(), {2, 2, 2});
    // Doubling first gives 2 and then 7; moving first gives 6 and then 12.
    EXPECT_TRUE(NearlyEqual((move * grow).MultiplyPoint3x4({1, 0, 0}), {7, 0, 0}));
    EXPECT_TRUE(NearlyEqual((grow * move).MultiplyPoint3x4({1, 0, 0}), {12, 0, 0}));
}

TEST_F(Matrix4x4Test, LocalToWorldMatchesTheTransformThroughItsAncestors) {
    engine::GameObject& root = engine::GameObject::Create("Root");
    root.GetTransform().SetLocalPosition({1, -2, 0});
    root.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    root.GetTransform().SetLocalScale({2, 2, 2});
    engine::GameObject& child = engine::GameObject::Create("Child", &root);
    child.GetTransform().SetLocalPosition({0.5f, 1, 0});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, -75));
    child.GetTransform().SetLocalScale({1, 3, 1});

    const Matrix4x4 matrix = engine::LocalToWorldMatrix(child.GetTransform());
    // The origin shows the translation alone; the other points bring in rotation and scale.
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-0.3f, 2, 1}})
        EXPECT_TRUE(NearlyEqual(matrix.MultiplyPoint3x4(point), child.GetTransform().TransformPoint(point)));
}

}  // namespace

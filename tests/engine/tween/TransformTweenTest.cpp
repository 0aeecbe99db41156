/*
 * Checks the shortcuts that tween a Transform's position, scale and rotation, in world or local
 * space. The tests create scene objects, start shortcuts on their transforms, step frames and
 * compare the values on the way and at the end. A shortcut is an ordinary tween behind a
 * TweenHandle, so it can be eased and redirected, and it is tied to the object that owns the
 * transform: once that is destroyed, the tween dies without another write.
 */
#include "engine/tween/TransformTween.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::TransformTween;
using engine::TweenHandle;
using engine::Vector3;
using TransformTweenTest = testing_support::EngineTest;

// Allows for the rounding that comes with interpolating and with passing through a parent's
// transform.
bool Near(Vector3 a, Vector3 b) { return engine::NearlyEqual(a, b, 1e-4f); }
// Within one float step of the dot product, which Angle reads as about 0.04 degrees.
bool Near(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 0.05f; }

TEST_F(TransformTweenTest, ShortcutsReachTheirValuesAtTheirTimes) {
    // A parent moved and turned a quarter about z, so world and local values differ.
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // Each shortcut gets its own child, so that no two tweens write to one transform.
    auto child = [&] {
        GameObject& object = GameObject::Create("child", &parent);
        object.GetTransform().SetLocalPosition({2, 0, 0});  // world (10, 2, 0)
        return &object.GetTransform();
    };
    engine::Transform& moved = *child();
    engine::Transform& localMoved = *child();
    engine::Transform& scaled = *child();
    engine::Transform& rotated = *child();
    engine::Transform& localRotated = *child();
    const TweenHandle handles[] = {
        TransformTween::Move(moved, {10, 4, 0}, 0.5f),
        TransformTween::LocalMove(localMoved, {0, 0, 0}, 0.5f),
        TransformTween::Scale(scaled, {3, 1, 1}, 0.5f),
        TransformTween::Rotate(rotated, Quaternion::Euler(0, 0, 180), 0.5f),
        TransformTween::LocalRotate(localRotated, Quaternion::Euler(0, 0, 60), 0.5f),
    };
    // The loop copies each handle, but a copy drives the same tween, so the ease still takes
    // effect.
    for (TweenHandle handle : handles) handle.SetEase(engine::Ease::Linear);

    Frames(25, 0.01);  // halfway
    // World y goes from 2 to 4, so it is 3 halfway. The world rotation starts at the parent's 90
    // degrees and is at 135 on its way to 180, while the local one goes from 0 to 60 and is at 30.
    EXPECT_TRUE(Near(moved.Position(), {10, 3, 0}));
    EXPECT_TRUE(Near(localMoved.LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(scaled.LocalScale(), {2, 1, 1}));
    EXPECT_TRUE(Near(rotated.Rotation(), Quaternion::Euler(0, 0, 135)));
    EXPECT_TRUE(Near(localRotated.LocalRotation(), Quaternion::Euler(0, 0, 30)));

    Frames(24, 0.01);
    for (const TweenHandle& handle : handles) EXPECT_TRUE(handle.IsActive());
    Frame(0.01);  // 0.5 s to the frame, although 50 float frames of 0.01 s sum to a hair less
    for (const TweenHandle& handle : handles) EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(Near(moved.Position(), {10, 4, 0}));
    // Local values are written as given and can be compared exactly; world values depend on the
    // parent and are only near.
    EXPECT_EQ(localMoved.LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(scaled.LocalScale(), (Vector3{3, 1, 1}));
    EXPECT_TRUE(Near(rotated.Rotation(), Quaternion::Euler(0, 0, 180)));
    EXPECT_EQ(localRotated.LocalRotation(), Quaternion::Euler(0, 0, 60));
}

TEST_F(TransformTweenTest, AShortcutRedirectedMidwayEndsAtItsNewEnd) {
    engine::Transform& transform = GameObject::Create("object").GetTransform();
    TweenHandle handle = TransformTween::Scale(transform, {3, 1, 1}, 1).SetEase(engine::Ease::Linear);
    Frames(2, 0.25);  // halfway, at 2
    // The new run starts from the current 2 and takes 0.5 s, so x is 1.5 after one more frame and
    // 1 after two.
    handle.ChangeEndValue(Vector3{1, 1, 1}, 0.5f);
    Frame(0.25);
    EXPECT_TRUE(Near(transform.LocalScale(), {1.5f, 1, 1}));
    Frame(0.25);
    EXPECT_EQ(transform.LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TransformTweenTest, AShortcutDiesWithTheTransformsObject) {
    GameObject& object = GameObject::Create("object");
    int kills = 0;
    Vector3 atKill;
    // Reading the object inside OnKill relies on the kill coming in the tween step, before the
    // frame ends.
    const TweenHandle handle = TransformTween::LocalMove(object.GetTransform(), {4, 0, 0}, 1).OnKill([&] {
        ++kills;
        atKill = object.GetTransform().LocalPosition();  // freed only at the end of this frame
    });
    Frame(0.25);
    const Vector3 before = object.GetTransform().LocalPosition();
    // Destroy is called between frames, so the tween finds out on its next step and must not move
    // the object in it.
    engine::SceneGraph::Destroy(&object);
    Frame(0.25);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(atKill, before);  // left alone once Destroy was called
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace

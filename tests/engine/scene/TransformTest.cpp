/*
 * Checks how positions, rotations and scales pass between local and world space along a chain of
 * parents. Most expectations are worked out by hand from a parent that is moved, turned and
 * scaled, so a wrong order of those steps shows up as a wrong coordinate. Later tests cover
 * reparenting, a precomputed parent pose that must agree with the ordinary setters, and a pose
 * that an outside holder keeps until something touches the transform.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using TransformTest = testing_support::EngineTest;

// Compares each axis within 1e-4, since turning by a quaternion leaves small float errors that an
// exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A parent moved, turned a quarter about z and scaled by 2.
GameObject& MakeParent(const char* name) {
    GameObject& parent = GameObject::Create(name);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    return parent;
}

// Scale applies first, then the turn, then the move. The child's local (1, 0, 0) doubles to (2, 0,
// 0), turns to (0, 2, 0) and lands at (10, 2, 0). The point (1, 0, 0) in the child's space is (2,
// 0, 0) in the parent's, which becomes (0, 4, 0) and then (10, 4, 0).
TEST_F(TransformTest, WorldPointsFollowTheParentChainAndInvertBack) {
    GameObject& parent = MakeParent("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {10, 2, 0}, "turned and scaled by the parent");
    ExpectNear(child.GetTransform().TransformPoint({1, 0, 0}), {10, 4, 0}, "a point in the child's space");
    ExpectNear(child.GetTransform().InverseTransformPoint({10, 4, 0}), {1, 0, 0}, "and back");
    child.GetTransform().SetPosition({4, 5, 6});
    ExpectNear(child.GetTransform().Position(), {4, 5, 6}, "a world position set through the chain");
}

TEST_F(TransformTest, AParentThatOnlyMovesOffsetsPointsBothWays) {
    GameObject& stage = GameObject::Create("Stage");
    stage.GetTransform().SetLocalPosition({0, -3, 1});
    GameObject& parent = MakeParent("Parent");
    // With false the parent keeps its local (10, 0, 0), so the stage's (0, -3, 1) is added to its
    // world position.
    parent.SetParent(&stage, false);
    GameObject& child = GameObject::Create("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(parent.GetTransform().Position(), {10, -3, 1}, "the parent moved by the stage");
    ExpectNear(child.GetTransform().Position(), {10, -1, 1}, "the child through both");
    // The setter has to take off the stage's offset: (4, 5, 6) minus (0, -3, 1) is (4, 8, 5).
    parent.GetTransform().SetPosition({4, 5, 6});
    ExpectNear(parent.GetTransform().LocalPosition(), {4, 8, 5}, "a world position back in the stage's space");
}

// Only a root that neither turns nor scales gives the offset: under any other a world point is not a local one
// plus a constant.
TEST_F(TransformTest, OnlyARootThatNeitherTurnsNorScalesGivesAnOffsetForItsChildren) {
    GameObject& stage = GameObject::Create("Stage");
    stage.GetTransform().SetLocalPosition({2, -3, 1});
    GameObject& child = GameObject::Create("Child", &stage);
    child.GetTransform().SetLocalPosition({1, 1, 0});
    Vector3 offset;
    ASSERT_TRUE(stage.GetTransform().TryTranslationOnlyRoot(offset));
    // The offset is the root's own position (2, -3, 1), so the child at (1, 1, 0) is at (3, -2, 1)
    // in the world. Subtracting the offset goes the other way: (5, 5, 0) becomes (3, 8, -1). Exact
    // equality works because these small whole numbers add without rounding.
    EXPECT_EQ(child.GetTransform().LocalPosition() + offset, child.GetTransform().Position());
    EXPECT_EQ(Vector3(5, 5, 0) - offset, stage.GetTransform().InverseTransformPoint({5, 5, 0}));

    EXPECT_FALSE(child.GetTransform().TryTranslationOnlyRoot(offset)) << "a moved child is no root";
    GameObject& turned = GameObject::Create("Turned");
    turned.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_FALSE(turned.GetTransform().TryTranslationOnlyRoot(offset));
    GameObject& scaled = GameObject::Create("Scaled");
    scaled.GetTransform().SetLocalScale({1, 2, 1});
    EXPECT_FALSE(scaled.GetTransform().TryTranslationOnlyRoot(offset));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    struct Case {
        const char* what;
        bool keepWorld;
        Vector3 position;  // world position after the move
        Vector3 localPosition;
    };
    // The new parent sits at the origin, turned by 90 degrees and scaled by 2. Keeping the world
    // position undoes the turn, (3, 4, 0) to (4, -3, 0), and then halves it to (2, -1.5, 0).
    // Keeping the local one doubles (3, 4, 0) to (6, 8, 0) and turns it to (-8, 6, 0).
    const Case cases[] = {
        {"keeping the world position", true, {3, 4, 0}, {2, -1.5f, 0}},
        {"keeping the local position", false, {-8, 6, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        GameObject& newParent = MakeParent("Parent");
        // Replaces the helper's offset of 10, so that only the turn and the scale enter the
        // expected numbers.
        newParent.GetTransform().SetLocalPosition({0, 0, 0});
        newParent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        GameObject& object = GameObject::Create("Object");
        object.GetTransform().SetLocalPosition({3, 4, 0});
        object.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
        object.SetParent(&newParent, c.keepWorld);
        ExpectNear(object.GetTransform().Position(), c.position, c.what);
        ExpectNear(object.GetTransform().LocalPosition(), c.localPosition, c.what);
        // Under this parent the kept world pose needs a local turn of -60 degrees and a local
        // scale of one half. Both are checked through their world values.
        if (c.keepWorld) {
            EXPECT_NEAR(object.GetTransform().Rotation().EulerAngles().z, 30, 1e-3f) << c.what;
            ExpectNear(object.GetTransform().LossyScale(), {1, 1, 1}, c.what);
        }
        engine::Engine::ResetStatics();
    }
}

// ParentPose must give the same local values that SetPosition and SetRotation store by way of the
// parent. Under the moved parent, at (-2, 4, 1) in the world, (4, 5, 6) becomes (6, 1, 5). Under
// the turned one it becomes (4, 3, 2.5), after the stage, the move, the turn and the scale are
// undone in that order.
TEST_F(TransformTest, AParentPoseGivesTheLocalPoseTheWorldSettersStore) {
    GameObject& stage = GameObject::Create("Stage");
    stage.GetTransform().SetLocalPosition({0, -3, 1});
    GameObject& turned = MakeParent("Turned");
    turned.SetParent(&stage, false);
    GameObject& moved = GameObject::Create("Moved", &stage);
    moved.GetTransform().SetLocalPosition({-2, 7, 0});
    struct Case {
        const char* what;
        GameObject* parent;
    };
    const Case cases[] = {
        {"under a parent that only moves", &moved},
        {"under a turned and scaled parent", &turned},
    };
    const Vector3 world{4, 5, 6};
    const Quaternion rotation = Quaternion::Euler(0, 0, 30);
    for (const Case& c : cases) {
        GameObject& walked = GameObject::Create("Walked", c.parent);
        walked.GetTransform().SetPosition(world);
        walked.GetTransform().SetRotation(rotation);
        const engine::ParentPose pose(c.parent->GetTransform());
        ExpectNear(pose.LocalPoint(world), walked.GetTransform().LocalPosition(), c.what);
        const Quaternion local = pose.LocalRotation(rotation);
        const Quaternion stored = walked.GetTransform().LocalRotation();
        // All the rotations here are about z, so x and y of the quaternions carry nothing to
        // compare.
        EXPECT_NEAR(local.z, stored.z, 1e-5f) << c.what;
        EXPECT_NEAR(local.w, stored.w, 1e-5f) << c.what;
    }
}

// Holds a local position ahead of the transform and counts how often it had to write it in.
struct HeldPosition final : engine::DeferredPose {
    Vector3 position;
    int writes = 0;
    // The setter used here is itself a write to the transform. A count that stays at 1 therefore
    // also shows that writing the pose in does not ask the holder a second time.
    void WritePose(engine::Transform& transform) override {
        ++writes;
        transform.SetLocalPosition(position);
    }
};

TEST_F(TransformTest, AHeldPoseIsWrittenInOnceByWhateverReadsOrWritesTheTransformFirst) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each case gets its
        // objects as arguments rather than holding references to them.
        void (*touch)(GameObject& parent, GameObject& held, GameObject& child);
        Vector3 world;  // the held object's afterwards
    };
    const Case cases[] = {
        {"its local position",
         [](GameObject&, GameObject& held, GameObject&) { (void)held.GetTransform().LocalPosition(); },
         {3, 0, 0}},
        {"its world position",
         [](GameObject&, GameObject& held, GameObject&) { (void)held.GetTransform().Position(); },
         {3, 0, 0}},
        {"a child's world position",
         [](GameObject&, GameObject&, GameObject& child) { (void)child.GetTransform().Position(); },
         {3, 0, 0}},
        {"a write of its rotation",
         [](GameObject&, GameObject& held, GameObject&) {
             held.GetTransform().SetLocalRotation(Quaternion::Identity());
         },
         {3, 0, 0}},
        // Held under the old parent: written in before the move, so the holder never answers for a new one.
        {"a reparenting that keeps the local pose",
         [](GameObject& parent, GameObject& held, GameObject&) { held.SetParent(&parent, false); },
         {3, 5, 0}},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("Parent");
        // The height of 5 tells the reparenting case apart: its local (3, 0, 0) ends at (3, 5, 0),
        // while the cases that leave the object a root end at (3, 0, 0).
        parent.GetTransform().SetLocalPosition({0, 5, 0});
        GameObject& held = GameObject::Create("Held");
        GameObject& child = GameObject::Create("Child", &held);
        // The holder lives for one pass of the loop only. The IsPoseDeferred check shows that the
        // transform no longer waits for it by then.
        HeldPosition holder;
        holder.position = {3, 0, 0};
        held.GetTransform().DeferPose(holder);
        c.touch(parent, held, child);
        // This has to come before the position is read below. That read would itself bring in a
        // pose still pending and hide a touch that had failed to do so.
        EXPECT_EQ(holder.writes, 1) << c.what;
        EXPECT_FALSE(held.GetTransform().IsPoseDeferred()) << c.what;
        ExpectNear(held.GetTransform().Position(), c.world, c.what);
        EXPECT_EQ(holder.writes, 1) << c.what << ": written in once";
    }
}

}  // namespace

/*
 * Plays the four panel and popup transitions on a bare target with a canvas group and marked child
 * blocks, then checks the pose at the start, at the end and after a kill. Engine time moves only
 * when a test calls Seconds, so each check falls at a known moment of the sequence. The later
 * tests leave playback aside and check how the moving blocks are chosen: by their marks when there
 * are any, otherwise from the hierarchy. Poses are compared through one helper with small
 * tolerances, as they come out of float interpolation.
 */
#include "ui/transition/UITransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/transition/UITransitionBlock.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

using Play = engine::Sequence (*)(RectTransform*, engine::CanvasGroup*, std::function<void()>);

class UITransitionTest : public testing_support::EngineTest {
protected:
    static RectTransform& Rect(std::string name, GameObject* parent) {
        return RectTransform::Of(GameObject::Create(std::move(name), parent));
    }
    // Hangs a marked child under the target. Order and strength go in through SetFields, by the
    // same field names a template would use, so renaming a field breaks these tests.
    static UITransitionBlock& Block(GameObject& target, std::string name, int order, float strength = 1) {
        GameObject& object = Rect(std::move(name), &target).GetGameObject();
        auto& block = object.AddComponent<UITransitionBlock>();
        block.SetFields({{"order", order}, {"strength", strength}});
        return block;
    }
    // Reduces the collected blocks to their object names, so that one comparison covers both which
    // blocks were chosen and their sequence.
    static std::vector<std::string> Names(const std::vector<UITransition::MotionBlock>& blocks) {
        std::vector<std::string> names;
        for (const auto& block : blocks) names.push_back(block.Rect->GetGameObject().Name());
        return names;
    }
    // Compares within tolerances, and takes rotation as the angle between the two quaternions,
    // because a quaternion and its negation stand for the same rotation. The label tells which
    // table row failed.
    static void ExpectPose(const RectTransform& rect, Vector2 position, Vector3 scale, Quaternion rotation,
                           const std::string& label) {
        EXPECT_NEAR(rect.AnchoredPosition().x, position.x, 1e-4) << label;
        EXPECT_NEAR(rect.AnchoredPosition().y, position.y, 1e-4) << label;
        EXPECT_NEAR(rect.LocalScale().x, scale.x, 1e-5) << label;
        EXPECT_NEAR(rect.LocalScale().y, scale.y, 1e-5) << label;
        EXPECT_NEAR(Quaternion::Angle(rect.LocalRotation(), rotation), 0, 1e-2) << label;
    }
};

// The target starts from a pose that is neither zero nor identity, so a transition that ended on
// fixed defaults instead of the captured pose would fail here.
TEST_F(UITransitionTest, EachTransitionRunsItsLengthOnUnscaledTimeAndEndsOnThePoseItStartedFrom) {
    const struct {
        const char* name;
        Play play;
        double seconds;
    } cases[] = {
        {"panel open", &UITransition::PlayPanelOpen, 0.46},
        {"popup open", &UITransition::PlayPopupOpen, 0.515},
        {"panel close", &UITransition::PlayPanelClose, 0.195},
        {"popup close", &UITransition::PlayPopupClose, 0.226},
    };
    // With the time scale at zero, a sequence running on scaled time would never advance and its
    // completion would never run.
    engine::Time::SetTimeScale(0);
    for (const auto& c : cases) {
        RectTransform& target = Rect("Target", nullptr);
        target.SetAnchoredPosition({12, 30});
        target.SetLocalScale({2, 2, 1});
        const Quaternion rotation = Quaternion::Euler(0, 0, 10);
        target.SetLocalRotation(rotation);
        auto& group = target.GetGameObject().AddComponent<engine::CanvasGroup>();
        // Eight is as many blocks as the collector hands out, so the expected lengths hold for a
        // full set of blocks.
        for (int i = 0; i < 8; ++i) Block(target.GetGameObject(), "Block" + std::to_string(i), i);
        int completed = 0;

        engine::Sequence sequence = c.play(&target, &group, [&] { ++completed; });
        EXPECT_NEAR(sequence.Duration(), c.seconds, 1e-5) << c.name;
        // Brackets the end of the sequence: for the panel opening of 0.46 s the clock stops at
        // 0.42 s, where nothing may have completed, then at 0.50 s, where the completion must have
        // run exactly once.
        Seconds(c.seconds - 0.04);
        EXPECT_EQ(completed, 0) << c.name;
        Seconds(0.08);
        EXPECT_EQ(completed, 1) << c.name;
        ExpectPose(target, {12, 30}, {2, 2, 1}, rotation, c.name);
        EXPECT_EQ(group.Alpha(), 1) << c.name;
        // The blocks were created at the default pose, so after the transition each must be back
        // at zero offset, unit scale and no rotation.
        for (const auto& block : UITransition::CollectMotionBlocks(&target))
            ExpectPose(*block.Rect, {0, 0}, {1, 1, 1}, Quaternion::Identity(), c.name);
    }
}

// From a rest position of (100, 200) the panel starts 42 units lower, at y 158, and the popup 24
// lower, at y 176, with a slight tilt as well. Both squash the blocks to the same scale.
TEST_F(UITransitionTest, OpeningsStartFromTheirOffsetPoseAndSquashTheBlocksByStrength) {
    const struct {
        const char* name;
        Play play;
        Vector2 position;
        Vector3 scale;
        float degrees;
    } cases[] = {
        {"panel", &UITransition::PlayPanelOpen, {100, 158}, {0.985f, 0.95f, 1}, 0},
        {"popup", &UITransition::PlayPopupOpen, {100, 176}, {0.9f, 0.84f, 1}, -1.4f},
    };
    for (const auto& c : cases) {
        RectTransform& target = Rect("Target", nullptr);
        target.SetAnchoredPosition({100, 200});
        auto& group = target.GetGameObject().AddComponent<engine::CanvasGroup>();
        RectTransform* half = Block(target.GetGameObject(), "Half", 0, 0.5f).RectTransform();
        // A negative strength counts as 0, so this block keeps its unit scale while the one at 0.5
        // starts at 0.97 by 0.94.
        RectTransform* still = Block(target.GetGameObject(), "Still", 1, -3).RectTransform();

        // The pose is read with no time passed, so the start pose has to be applied within the
        // call itself; otherwise the target would show one frame at rest before jumping. The empty
        // completion must be accepted too.
        c.play(&target, &group, nullptr);
        ExpectPose(target, c.position, c.scale, Quaternion::Euler(0, 0, c.degrees), c.name);
        EXPECT_EQ(group.Alpha(), 0) << c.name;
        ExpectPose(*half, {0, 0}, {0.97f, 0.94f, 1}, Quaternion::Identity(), c.name);
        ExpectPose(*still, {0, 0}, {1, 1, 1}, Quaternion::Identity(), std::string(c.name) + ": strength floors at 0");
    }
}

// Stops the popup opening at 0.1 s of its 0.515 s. The checks follow the kill directly, so target,
// blocks and alpha must be restored inside Kill, not on a later frame.
TEST_F(UITransitionTest, AKillPartWayPutsThePoseBackWithoutCompleting) {
    RectTransform& target = Rect("Target", nullptr);
    target.SetAnchoredPosition({0, 50});
    auto& group = target.GetGameObject().AddComponent<engine::CanvasGroup>();
    RectTransform* block = Block(target.GetGameObject(), "Block", 0).RectTransform();
    int completed = 0;

    engine::Sequence sequence = UITransition::PlayPopupOpen(&target, &group, [&] { ++completed; });
    Seconds(0.1);
    sequence.Kill();

    EXPECT_EQ(completed, 0);
    ExpectPose(target, {0, 50}, {1, 1, 1}, Quaternion::Identity(), "target");
    ExpectPose(*block, {0, 0}, {1, 1, 1}, Quaternion::Identity(), "block");
    EXPECT_EQ(group.Alpha(), 1);
}

// Callers may wait for the completion to go on, so a null target must still run it, once and
// before the call returns. The sequence handed back is inactive.
TEST_F(UITransitionTest, WithoutATargetTheCompletionRunsAtOnceAndNoSequenceIsMade) {
    for (Play play : {&UITransition::PlayPanelOpen, &UITransition::PlayPanelClose, &UITransition::PlayPopupOpen,
                      &UITransition::PlayPopupClose}) {
        int completed = 0;
        EXPECT_FALSE(play(nullptr, nullptr, [&] { ++completed; }).IsActive());
        EXPECT_EQ(completed, 1);
    }
}

// B1 is switched off, which leaves nine candidates. Sorted by order they run B4 (0), B2 and B3
// (both 1, kept in sibling order), B7 (2), B5 (3), B8 (4), B0 (5), B9 (7), B6 (9), and the cap of
// eight drops B6. Filtering and sorting must come before the cap: cutting the first eight siblings
// would lose B8 and B9.
TEST_F(UITransitionTest, MarkedBlocksTakeTheFirstEightActiveOnesByOrderThenSiblingIndex) {
    GameObject& target = Rect("Target", nullptr).GetGameObject();
    const int orders[] = {5, 0, 1, 1, 0, 3, 9, 2, 4, 7};
    for (int i = 0; i < 10; ++i) Block(target, "B" + std::to_string(i), orders[i]);
    target.Child(1)->SetActive(false);

    EXPECT_EQ(Names(UITransition::CollectMotionBlocks(target.GetComponent<RectTransform>())),
              (std::vector<std::string>{"B4", "B2", "B3", "B7", "B5", "B8", "B0", "B9"}));
}

// Target holds only Frame and Frame holds only Body, so the search goes down to Body and takes its
// children. Backdrop is left out as a full-stretch leaf graphic, Hidden as inactive, and NoRect
// because it has no RectTransform to move.
TEST_F(UITransitionTest, WithoutMarksTheBlocksAreTheChildrenBelowASingleChildChainButABackdrop) {
    RectTransform& target = Rect("Target", nullptr);
    GameObject& body = Rect("Body", &Rect("Frame", &target.GetGameObject()).GetGameObject()).GetGameObject();
    Rect("Title", &body);
    RectTransform& backdrop = Rect("Backdrop", &body);
    backdrop.SetAnchorMin({0, 0});
    backdrop.SetAnchorMax({1, 1});
    backdrop.GetGameObject().AddComponent<engine::Image>();
    Rect("Hidden", &body).GetGameObject().SetActive(false);
    Rect("List", &body);
    GameObject::Create("NoRect", &body);

    EXPECT_EQ(Names(UITransition::CollectMotionBlocks(&target)), (std::vector<std::string>{"Title", "List"}));
    EXPECT_TRUE(UITransition::CollectMotionBlocks(nullptr).empty());
}

// Anchors may miss the corners slightly: 0.02 off still counts as stretched, 0.05 does not. The
// rows without a graphic and with a child have perfect anchors, so each fails on that one
// condition alone.
TEST_F(UITransitionTest, AFullStretchLeafGraphicIsAChildlessGraphicAnchoredCornerToCorner) {
    const struct {
        const char* name;
        Vector2 min, max;
        bool graphic, child, expected;
    } cases[] = {
        {"backdrop", {0, 0}, {1, 1}, true, false, true},
        {"nearly stretched", {0.02f, 0.02f}, {0.98f, 1}, true, false, true},
        {"inset", {0.05f, 0}, {1, 1}, true, false, false},
        {"no graphic", {0, 0}, {1, 1}, false, false, false},
        {"has a child", {0, 0}, {1, 1}, true, true, false},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, true, false, false},
    };
    for (const auto& c : cases) {
        RectTransform& rect = Rect(c.name, nullptr);
        rect.SetAnchorMin(c.min);
        rect.SetAnchorMax(c.max);
        if (c.graphic) rect.GetGameObject().AddComponent<engine::Image>();
        if (c.child) Rect("Child", &rect.GetGameObject());
        EXPECT_EQ(UITransition::IsFullStretchLeafGraphic(rect), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace quorbit

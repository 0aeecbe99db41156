/*
 * Plays UIMotion components on plain objects under a test canvas and compares position, scale and
 * alpha with the authored pose at both ends of a motion. It also gathers the motions of a tree
 * into UISystem sequences to compare their durations, and checks which clock drives an update
 * mode. Values read straight after PlayOpen or PlayClose are the start pose; the tests then move
 * time on with Seconds or Frame to reach the end pose.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIMotion.h"
#include "framework/ui/UISystem.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using halvicorn::UIMotion;
using halvicorn::UIMotionType;
using halvicorn::UIMotionUpdateMode;
using testing_support::UiDriver;

// Away from zero on both axes, so a slide that worked from zero instead of the authored position
// would show.
constexpr Vector2 kOrigin{10, 20};

class UIMotionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }

    // The position is set before the component is added, so kOrigin is already in place whenever
    // the motion records its authored pose.
    UIMotion& AddMotion(std::string name, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(std::move(name), parent ? parent : canvas_);
        engine::RectTransform::Of(object).SetAnchoredPosition(kOrigin);
        return object.AddComponent<UIMotion>();
    }
    static Vector2 Position(const UIMotion& motion) {
        return motion.GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // AddMotion adds no CanvasGroup and the pointer is not checked, so the motion must have
    // provided one before this is called.
    static float Alpha(const UIMotion& motion) {
        return motion.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }

    GameObject* canvas_ = nullptr;
};

// slideOffset is given to the motion; expectedOffset is what it must add to kOrigin at the far end
// of the slide.
struct SlideCase {
    const char* name;
    UIMotionType type;
    Vector2 slideOffset;
    Vector2 expectedOffset;
};

TEST_F(UIMotionTest, SlidesStartAndEndAtTheirTabledOffsetsAndOpenBackOntoTheOrigin) {
    // The type picks the axis and the sign, and the offset gives only a size: {5, -60} from the
    // bottom uses 60 and moves by {0, -60}. A zero x falls back to 80 for left and right, but a
    // zero y from the top means no movement.
    const std::vector<SlideCase> cases = {
        {"bottom", UIMotionType::SlideFromBottom, {0, 80}, {0, -80}},
        {"bottom takes the size of y", UIMotionType::SlideFromBottom, {5, -60}, {0, -60}},
        {"top", UIMotionType::SlideFromTop, {0, -50}, {0, 50}},
        {"top without y does not move", UIMotionType::SlideFromTop, {120, 0}, {0, 0}},
        {"left falls back to 80", UIMotionType::SlideFromLeft, {0, 80}, {-80, 0}},
        {"left", UIMotionType::SlideFromLeft, {30, 0}, {-30, 0}},
        {"right takes the size of x", UIMotionType::SlideFromRight, {-45, 9}, {45, 0}},
        {"right falls back to 80", UIMotionType::SlideFromRight, {0, 0}, {80, 0}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIMotion& motion = AddMotion(c.name);
        motion.openType = motion.closeType = c.type;
        motion.slideOffset = c.slideOffset;

        motion.PlayOpen();
        EXPECT_EQ(Position(motion), kOrigin + c.expectedOffset) << "an opening starts away";
        // The default duration is 0.25 s, so 0.3 s is past the end and the position can be
        // compared exactly.
        Seconds(0.3);
        EXPECT_EQ(Position(motion), kOrigin);

        motion.PlayClose();
        EXPECT_EQ(Position(motion), kOrigin) << "a closing starts at the origin";
        Seconds(0.3);
        EXPECT_EQ(Position(motion), kOrigin + c.expectedOffset);
    }
}

TEST_F(UIMotionTest, AnOpeningEndsExactlyOnTheAuthoredPoseEvenAfterAClose) {
    UIMotion& motion = AddMotion("Window");
    // An uneven scale shows whether the motion multiplies the authored scale or replaces it: x
    // must close to 1.3 * 0.9 = 1.17. The close type is left at its default, which both fades and
    // scales.
    const Vector3 authoredScale{1.3f, 0.7f, 1};
    motion.GetTransform().SetLocalScale(authoredScale);
    motion.openType = UIMotionType::FadeScale;
    motion.ease = engine::Ease::OutElastic;

    motion.PlayClose();
    Seconds(0.3);
    EXPECT_EQ(motion.GetTransform().LocalScale(), authoredScale * 0.9f);
    EXPECT_EQ(Alpha(motion), 0);

    motion.PlayOpen();
    // The opening starts from 0.85 of the authored scale, 1.105 for x. A motion that took the
    // closed pose as its base would start from 1.17 * 0.85 instead, and would end too small.
    EXPECT_EQ(motion.GetTransform().LocalScale(), authoredScale * 0.85f);
    EXPECT_EQ(Alpha(motion), 0);
    bool overshot = false;
    // The elastic ease passes its end value and comes back, so the scale is sampled after every
    // frame. The 20 frames also have to outlast the motion, because the checks after the loop are
    // exact.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        overshot = overshot || motion.GetTransform().LocalScale().x > authoredScale.x;
    }
    EXPECT_TRUE(overshot) << "the ease overshoots on the way";
    EXPECT_EQ(motion.GetTransform().LocalScale(), authoredScale);
    EXPECT_EQ(Position(motion), kOrigin);
    EXPECT_EQ(Alpha(motion), 1);
}

TEST_F(UIMotionTest, GatheredSequencesLastAsLongAsTheLongestMotion) {
    UIMotion& delayed = AddMotion("Delayed");
    delayed.delay = 0.1f;
    UIMotion& instant = AddMotion("Instant", &delayed.GetGameObject());
    instant.duration = 0;
    UIMotion& closeOnly = AddMotion("CloseOnly");
    // Inactive and without an opening, but with the longest duration of the three, so it must
    // count for the close sequence and not for the open one.
    closeOnly.GetGameObject().SetActive(false);
    closeOnly.openType = UIMotionType::None;
    closeOnly.closeType = UIMotionType::Fade;
    closeOnly.duration = 0.5f;

    EXPECT_FALSE(closeOnly.PlayOpen().IsActive()) << "None plays nothing";
    // Delayed sets the length with its 0.1 s delay plus the default 0.25 s. The 0.5 s of CloseOnly
    // stays out because its open type is None.
    EXPECT_NEAR(halvicorn::UISystem::GetOpenSequence(canvas_).Duration(), 0.35, 1e-6);
    EXPECT_FLOAT_EQ(instant.Duration(), 0.0001f) << "a duration of 0 runs for the minimum";
    EXPECT_NEAR(halvicorn::UISystem::GetCloseSequence(canvas_).Duration(), 0.5, 1e-6)
        << "inactive motions are gathered too";

    // A tree whose only motion is None and a null root both give a sequence of length 0, so
    // callers get a usable result either way.
    GameObject& bare = GameObject::Create("Bare", canvas_);
    AddMotion("Off", &bare).openType = UIMotionType::None;
    EXPECT_EQ(halvicorn::UISystem::GetOpenSequence(&bare).Duration(), 0);
    EXPECT_EQ(halvicorn::UISystem::GetOpenSequence(nullptr).Duration(), 0);
}

// defaultUnscaled is the shared default in force when the motion plays. The two explicit modes are
// paired with the opposite default, so a mode that wrongly fell back to it would fail its case.
struct UpdateCase {
    const char* name;
    UIMotionUpdateMode mode;
    bool defaultUnscaled;
    bool movesWhilePaused;
};

TEST_F(UIMotionTest, UpdateModesChooseTheClock) {
    const std::vector<UpdateCase> cases = {
        {"inherit unscaled", UIMotionUpdateMode::Inherit, true, true},
        {"inherit scaled", UIMotionUpdateMode::Inherit, false, false},
        {"scaled", UIMotionUpdateMode::Scaled, true, false},
        {"unscaled", UIMotionUpdateMode::Unscaled, false, true},
    };
    // A scale of 0 stops scaled time while unscaled time runs on. The fade therefore either
    // reaches alpha 1 within the 0.5 s or stays at its starting 0.
    engine::Time::SetTimeScale(0);
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The default is static and carries over from one case to the next, so it is set anew
        // before the motion is added and played.
        UIMotion::SetDefaultUseUnscaledTime(c.defaultUnscaled);
        UIMotion& motion = AddMotion(c.name);
        motion.openType = UIMotionType::Fade;
        motion.updateMode = c.mode;
        motion.PlayOpen();
        Seconds(0.5);
        EXPECT_EQ(Alpha(motion), c.movesWhilePaused ? 1 : 0);
    }
}

}  // namespace

// The shipped reward box over a 1080 x 1920 canvas (one unit a pixel), tapped through the input stream.
#include "ui/hud/UI_RewardBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Loads the box from its prefab under a full-screen "Hud" parent and counts the two ways a run can
// end. Each Play hands over a clicked and a missed callback, and the tests check that a run calls
// at most one of them, once.
class UI_RewardBoxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        hud_ = &engine::RectTransform::Of(UiDriver::CreateImage("Hud", canvas));
        // The parent covers the whole screen, so it is kept out of hit testing and leaves the taps
        // to the box.
        hud_->GetGameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
        const auto source = engine::Templates::Load("Prefabs/UI/Content/UI_RewardBox");
        ASSERT_TRUE(source);
        box_ = engine::Instantiate(*source, &hud_->GetGameObject()).GetComponent<UI_RewardBox>();
        ASSERT_TRUE(box_);
        Frame();
    }

    // Starts a run with the fixture's counters as callbacks. The counters are not reset, so a test
    // with several runs sees their sum unless it clears them.
    void Play() {
        box_->Play(
            hud_, [this] { ++clicked_; }, [this] { ++missed_; });
    }
    engine::Vector2 Position() const {
        return box_->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    std::string Shown() const {
        return box_->GetGameObject().FindChild("imgReward")->GetComponent<engine::Image>()->GetSprite()->name;
    }

    engine::LogCapture log_;
    engine::RectTransform* hud_ = nullptr;
    UI_RewardBox* box_ = nullptr;
    int clicked_ = 0;
    int missed_ = 0;
};

// A run lasts 12 s, from just outside the right edge to the centre, with a vertical swing that
// depends on the parent's height.
TEST_F(UI_RewardBoxTest, TheBoxEntersBeyondTheRightEdgeBobsAndIsMissedAtTheCentre) {
    struct Case {
        float parentHeight;
        float amplitude;
    };
    // The swing is 0.14 of the parent's height but at least 40: a height of 1920 gives 268.8,
    // while 100 would give 14 and is raised to 40.
    for (const Case c : {Case{1920, 0.14f * 1920}, Case{100, 40}}) {
        // With both vertical anchors at the middle, the size delta's y is the height itself, while
        // the width still stretches over the full 1080.
        hud_->SetAnchorMin({0, 0.5f});
        hud_->SetAnchorMax({1, 0.5f});
        hud_->SetSizeDelta({0, c.parentHeight});
        missed_ = 0;
        Play();
        EXPECT_EQ(Position(), (engine::Vector2{640, 0}));  // 1080 / 2 + 200 / 2

        float highest = 0;
        // 719 frames of 1/60 s, one short of the full 12 s, so the run must not have ended yet.
        for (int frame = 0; frame < 12 * 60 - 1; ++frame) {
            Frame();
            // The absolute value takes in swings both above and below the middle line.
            highest = std::max(highest, std::abs(Position().y));
        }
        EXPECT_EQ(missed_, 0);
        // Two frames and not one, so that a rounding error in the summed frame times cannot leave
        // the end just out of reach.
        Frames(2);
        EXPECT_EQ(missed_, 1);
        EXPECT_EQ(clicked_, 0);
        EXPECT_NEAR(Position().x, 0, 1e-3f);
        EXPECT_NEAR(Position().y, 0, 1e-3f);
        EXPECT_NEAR(highest, c.amplitude, 0.5f) << c.parentHeight;
    }
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(UI_RewardBoxTest, ATapReportsClickedOnceAndTheEndOfTravelNothing) {
    Play();
    Seconds(6);  // half way, on screen
    UiDriver driver;
    driver.Click(box_->GetGameObject());
    // The first tap has ended the run, so the second tap, the direct Miss and the end of travel at
    // 12 s find nothing left to report.
    driver.Click(box_->GetGameObject());
    box_->Miss();
    Seconds(7);

    EXPECT_EQ(clicked_, 1);
    EXPECT_EQ(missed_, 0);
}

TEST_F(UI_RewardBoxTest, PlayingAgainRestartsTheTravelAndDropsTheOldCallbacksUnrun) {
    int oldCalls = 0;
    box_->Play(
        hud_, [&] { ++oldCalls; }, [&] { ++oldCalls; });
    Seconds(6);
    // Replaces a run that is half done. The old callbacks are dropped without being called,
    // neither as clicked nor as missed.
    Play();
    EXPECT_EQ(Position(), (engine::Vector2{640, 0}));
    // 12.5 s after the first Play but only 6.5 s into the second, so a miss here would come from
    // the old travel. Another 6 s takes the second run past its 12 s.
    Seconds(6.5);  // past the first run's end
    EXPECT_EQ(missed_, 0);
    Seconds(6);
    EXPECT_EQ(missed_, 1);
    EXPECT_EQ(oldCalls, 0);
}

TEST_F(UI_RewardBoxTest, TheFramesCycleNoFasterThanTheShortestFrameTime) {
    // Asks for 0.01 s a picture, well below the shortest time allowed, 0.05 s. It is set before
    // Play so that the run starts with it.
    box_->SetFields(nlohmann::json::parse(R"({"animationFrameDuration": 0.01})"));
    Play();
    std::vector<std::string> shown{Shown()};
    std::vector<int> changedAt;
    // 40 ticks of 0.01 s are 0.4 s. Even at six ticks a picture that makes six changes, which is
    // what the check below asks for.
    for (int tick = 1; tick <= 40; ++tick) {
        Frame(0.01);
        if (Shown() != shown.back()) {
            shown.push_back(Shown());
            changedAt.push_back(tick);
        }
    }
    ASSERT_GE(changedAt.size(), 6u);
    // 0.05 s is five ticks, give or take the one a sum of float ticks lands in.
    for (std::size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 5, 1) << i;
    // The pictures run from 1 to 4 and start over, so six entries cover the wrap back to the
    // first.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"UI_RewardBox_1", "UI_RewardBox_2", "UI_RewardBox_3", "UI_RewardBox_4",
                                        "UI_RewardBox_1", "UI_RewardBox_2"}));
}

TEST_F(UI_RewardBoxTest, AReleasedBoxForgetsItsRunAndItsTap) {
    Play();
    Seconds(6);
    // Releasing ends the run silently. Deactivating the box in mid-run, by contrast, reports a
    // miss.
    box_->OnRelease();
    UiDriver().Click(box_->GetGameObject());
    Seconds(7);
    EXPECT_EQ(clicked_, 0);
    EXPECT_EQ(missed_, 0);
}

TEST_F(UI_RewardBoxTest, ABoxDeactivatedMidRunIsMissedOnceAndForgetsItsTap) {
    Play();
    Seconds(6);
    // The miss is reported within this call, with no frame in between.
    box_->GetGameObject().SetActive(false);
    EXPECT_EQ(missed_, 1) << "a run cut short still reports";
    box_->GetGameObject().SetActive(true);  // back on screen, so the tap reaches its button
    UiDriver().Click(box_->GetGameObject());
    // Long enough for the old run to have reached its end: the miss already reported must not be
    // followed by another.
    Seconds(7);
    EXPECT_EQ(clicked_, 0);
    EXPECT_EQ(missed_, 1);
}

TEST_F(UI_RewardBoxTest, ABoxWithoutItsPartsSaysWhatItLacksAndWithoutAParentIsMissedAtOnce) {
    // An object without the image, button and other parts of the prefab. Play on it reports a miss
    // at once, so a caller waiting for one of the callbacks is not left hanging.
    auto& bare = engine::GameObject::Create("Bare").AddComponent<UI_RewardBox>();
    EXPECT_TRUE(log_.Contains("[UI_RewardBox]"));
    bare.Play(
        hud_, [this] { ++clicked_; }, [this] { ++missed_; });
    EXPECT_EQ(missed_, 1);

    Play();
    box_->Play(
        nullptr, [this] { ++clicked_; }, [this] { ++missed_; });
    // One miss from the bare box and one from the Play without a parent. The run started just
    // before adds none, because it was replaced and its callbacks dropped.
    EXPECT_EQ(missed_, 2);
    EXPECT_EQ(clicked_, 0);
}

}  // namespace
}  // namespace quorbit

/*
 * Tests what the overlay shows over time: its three looks, the eased bar, the training frames, the
 * icon and enemy motions, and how long it stays after a hide. Most tests build the shipped
 * overlay, drive it through the loader and then step frames to compare positions, sprites and
 * activity with fixed times. The overlay has to exist before the loader's show, or the show has no
 * view to reach. Whether the initial loading is complete is static state that selects the look, so
 * tests of the game and training looks complete it first.
 */
#include "core/loading/UI_LoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/loading/LoadingFlow.h"
#include "core/ui/UI_UpwardFloat.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/math/Mathf.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "framework/loading/Loader.h"
#include "framework/ui/UI_Image.h"
#include "support/LoadingOverlayFixture.h"

namespace quorbit {
namespace {

using halvicorn::Loader;

class UI_LoadingOverlayTest : public testing_support::LoadingOverlayTest {
protected:
    // The shipped overlay, registered as the loader's view; it wakes with the first loader shown.
    UI_LoadingOverlay& Overlay() {
        // Built on first use and kept, so later calls within a test return the same overlay.
        if (!overlay_) overlay_ = &MakeShippedOverlay();
        return *overlay_;
    }
    engine::GameObject& Part(const std::string& path) {
        engine::GameObject* part = Overlay().GetGameObject().FindChild(path);
        // Reports the path of a part that is not found. The check does not stop the test, so
        // callers must pass paths that exist.
        EXPECT_TRUE(part) << path;
        return *part;
    }
    engine::RectTransform& Rect(const std::string& path) { return *Part(path).GetComponent<engine::RectTransform>(); }
    // Gives an empty string when the image has no sprite; the part must have a UI_Image.
    std::string SpriteName(const std::string& path) {
        const engine::SpriteHandle sprite = Part(path).GetComponent<halvicorn::UI_Image>()->Sprite();
        return sprite ? sprite->name : "";
    }
    bool Active() { return Overlay().GetGameObject().ActiveInHierarchy(); }
    // Path of the wrapper that moves an enemy. The enemy's image is a child of it under its old
    // name.
    static std::string EnemyRoot(int number) {
        return "Boot/imgEnemy_" + std::to_string(number) + "_Motion";
    }

private:
    UI_LoadingOverlay* overlay_ = nullptr;
};

constexpr float Frame60 = 1.0f / 60.0f;

TEST_F(UI_LoadingOverlayTest, TheShippedOverlayBindsEveryPartAndWrapsEachEnemyInAMotionRoot) {
    engine::LogCapture log;
    Overlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
    EXPECT_EQ(Overlay().GetGameObject().Name(), "LoadingCanvas");

    Loader::Hide();  // puts the boot visuals back at rest
    const engine::Vector2 rest[] = {{-300, 520}, {330, 140}, {-260, -460}};
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        engine::RectTransform& root = Rect(EnemyRoot(number));
        EXPECT_EQ(root.GetGameObject().SiblingIndex(), 2 + number);  // where the image was, after logo, moon, cat
        EXPECT_EQ(root.AnchoredPosition(), rest[number - 1]);
        const engine::RectTransform& visual = Rect(EnemyRoot(number) + "/imgEnemy_" + std::to_string(number));
        // Anchors stretched from 0 to 1 with no size delta make the image fill its wrapper. With
        // no offset or rotation of its own, it follows the wrapper's motion exactly.
        EXPECT_EQ(visual.AnchorMin(), engine::Vector2(0, 0));
        EXPECT_EQ(visual.AnchorMax(), engine::Vector2(1, 1));
        EXPECT_EQ(visual.SizeDelta(), engine::Vector2(0, 0));
        EXPECT_EQ(visual.AnchoredPosition(), engine::Vector2(0, 0));
        EXPECT_LT(engine::Quaternion::Angle(visual.LocalRotation(), engine::Quaternion::Identity()), 0.01f);
    }
    // The wrapper has taken over the size and tilt of the image. Angle gives no direction, so 30
    // here stands for a tilt to either side.
    EXPECT_EQ(Rect(EnemyRoot(1)).SizeDelta(), engine::Vector2(160, 160));
    EXPECT_NEAR(engine::Quaternion::Angle(Rect(EnemyRoot(2)).LocalRotation(), engine::Quaternion::Identity()), 30, 0.01);
}

TEST_F(UI_LoadingOverlayTest, ABareOverlayLogsEachMissingPartOnceAndSkipsWhatItLacks) {
    engine::LogCapture log;
    UI_LoadingOverlay& bare = MakeOverlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    // A second show, in which the missing parts must not be logged again.
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    const std::vector<std::string> missing = {
        "imgLogo reference", "Boot child", "Game child", "Training reference", "Training/imgIcon reference",
        "Training animation frames", "UI_LoadingProgress UI_MaskedProgressBar", "Game/imgIcon RectTransform",
        "Boot/imgCat UI_Image", "Boot/imgMoon UI_Image", "Boot/imgEnemy_1 RectTransform",
        "Boot/imgEnemy_2 RectTransform", "Boot/imgEnemy_3 RectTransform", "English logo sprite",
        "Korean logo sprite", "Chinese logo sprite"};
    std::vector<std::string> expected;
    for (const std::string& what : missing) expected.push_back("[UI_LoadingOverlay] Missing " + what + ".");
    // Compares whole lists, so the order of the messages and the absence of extra ones are checked
    // too.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), expected);

    // Without a bar the progress stays where it is.
    Loader::SetProgress(0.6f);
    Frames(10);
    EXPECT_FLOAT_EQ(bare.DisplayedProgress(), 0);

    // Without the icon the game look goes at once; without frames the training look 0.1 s after the hide.
    UI_LoadingOverlay::CompleteInitialLoading();
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    EXPECT_TRUE(bare.InGameLook());
    Loader::Hide();
    // No frame runs after the hide, so the overlay has gone inside that call.
    EXPECT_FALSE(bare.GetGameObject().ActiveSelf());
    Loader::Show(std::string(LoadingFlow::TrainingTypeKey));
    Seconds(0.5);
    EXPECT_TRUE(bare.GetGameObject().ActiveSelf());
    Loader::Hide();
    Seconds(0.08);
    EXPECT_TRUE(bare.GetGameObject().ActiveSelf());
    Seconds(0.07);  // the hold, from the frame after the hide, to the frame that ends it
    EXPECT_FALSE(bare.GetGameObject().ActiveSelf());
}

TEST_F(UI_LoadingOverlayTest, TheLookAndSortingFollowTheInitialLoadingAndTheTrainingKey) {
    struct Case {
        bool completed;
        std::string typeKey;
        std::string look;
        int order;
    };
    Overlay();
    for (const Case& c : {Case{false, "Splash", "Boot", 10000}, Case{false, "Training", "Boot", 10000},
                          Case{true, "SceneLoad", "Game", -10}, Case{true, "Training", "Training", 11000}}) {
        SCOPED_TRACE(c.typeKey + (c.completed ? " after" : " during") + " the initial loading");
        // The completed flag is static and would otherwise carry over from the case before.
        UI_LoadingOverlay::ResetStatics();
        if (c.completed) UI_LoadingOverlay::CompleteInitialLoading();
        // The training key selects the training look only after the initial loading; before that
        // the boot look wins.
        Loader::Show(c.typeKey);
        // The comparison with the std::string is by content, and the loop also proves that the
        // other two looks are off.
        for (const char* look : {"Boot", "Game", "Training"})
            EXPECT_EQ(Part(look).ActiveSelf(), look == c.look) << look;
        EXPECT_EQ(Overlay().InGameLook(), c.look == "Game");
        EXPECT_EQ(Overlay().InTrainingLook(), c.look == "Training");
        EXPECT_EQ(Overlay().GetGameObject().GetComponent<engine::Canvas>()->SortingOrder(), c.order);
        if (c.look == "Training") {
            EXPECT_EQ(SpriteName("Training/imgIcon"), "Loading_Training_1");
        }
    }
}

// Checks both directions of the bar: it eases upward frame by frame, but falls at once when the
// target drops below what is shown.
TEST_F(UI_LoadingOverlayTest, TheBarEasesUpOnRealTimeAndDropsAtOnceToALowerTarget) {
    Overlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    engine::Time::SetTimeScale(0);  // the bar moves on unscaled time
    Loader::SetProgress(0.8f);
    Frame();
    // One frame covers 1 - exp(-5.5 / 60), about 8.8% of the gap, so the bar stands near 0.070 on
    // its way to 0.8.
    EXPECT_NEAR(Overlay().DisplayedProgress(), 0.8f * (1 - std::exp(-5.5f * Frame60)), 1e-5);

    struct Case {
        int framesAtFirstTarget;
        bool drops;
    };
    // After 1 frame the bar is near 0.07, still below the new target of 0.3, so it keeps rising.
    // After 30 frames it is near 0.75 and has to drop.
    for (const Case c : {Case{1, false}, Case{30, true}}) {
        SCOPED_TRACE(c.framesAtFirstTarget);
        Overlay().SetProgressImmediate(0);
        Loader::SetProgress(0.8f);
        Frames(c.framesAtFirstTarget);
        const float before = Overlay().DisplayedProgress();
        // Confirms that the chosen number of frames put the bar on the intended side of 0.3.
        ASSERT_EQ(before > 0.3f, c.drops);
        Loader::SetProgress(0.3f);
        if (c.drops) {
            // No frame has run since the target changed, so the drop happens inside SetProgress.
            EXPECT_FLOAT_EQ(Overlay().DisplayedProgress(), 0.3f);
            continue;
        }
        EXPECT_FLOAT_EQ(Overlay().DisplayedProgress(), before);
        // It keeps rising, now to 0.3, and lands on it exactly once within the snap distance.
        std::vector<float> shown;
        // The gap of about 0.23 takes around 60 frames to shrink below 0.001, well within the 120
        // allowed.
        for (int i = 0; i < 120 && Overlay().DisplayedProgress() != 0.3f; ++i) {
            Frame();
            shown.push_back(Overlay().DisplayedProgress());
        }
        ASSERT_GE(shown.size(), 2u);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_EQ(shown.back(), 0.3f);
        // The value before the last is the first one within 0.001 of the target, and the frame
        // after it lands exactly.
        EXPECT_LE(0.3f - shown[shown.size() - 2], 0.001f);
        EXPECT_GT(0.3f - shown[shown.size() - 3], 0.001f);
    }

    // A bar within 0.001 of the requested value counts as having reached it, so 0.999 passes for 1
    // and 0.998 does not.
    Overlay().ApplyProgress(0.999f);
    EXPECT_TRUE(Overlay().IsDisplayedAtLeast(1));
    Overlay().ApplyProgress(0.998f);
    EXPECT_FALSE(Overlay().IsDisplayedAtLeast(1));
    EXPECT_FALSE(Overlay().IsDisplayedAtLeast(2));
}

TEST_F(UI_LoadingOverlayTest, TrainingPlaysTenFramesASecondHoldsTheLastUntilHiddenThenGoesAfterItsHold) {
    Overlay();
    UI_LoadingOverlay::CompleteInitialLoading();
    Loader::Show(std::string(LoadingFlow::TrainingTypeKey));
    // When each frame first shows, on 60 Hz frames: every 0.1 s, to the frame that reaches it.
    std::vector<double> shownAt = {0};
    double seconds = 0;
    while (seconds < 1.2) {
        Frame();
        seconds += Frame60;
        // Notes the time when the next expected index appears. Index 0 shows from the start, so
        // the list begins with one entry.
        if (Overlay().TrainingFrameIndex() == static_cast<int>(shownAt.size())) shownAt.push_back(seconds);
    }
    ASSERT_EQ(shownAt.size(), 6u);
    for (std::size_t i = 1; i < shownAt.size(); ++i) {
        // An interval ends on the first 60 Hz frame at or past 0.1 s, so it lasts between 0.1 and
        // about 0.117 s. The 1e-6 absorbs rounding in the summed time.
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 0.1 - 1e-6) << i;
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 0.1 + Frame60 + 1e-6) << i;
    }
    EXPECT_TRUE(Active());
    // The sixth frame appeared well before 1.2 s and is still shown, so the sequence does not
    // start over.
    EXPECT_EQ(SpriteName("Training/imgIcon"), "Loading_Training_6");

    Loader::Hide();
    Seconds(0.08);
    EXPECT_TRUE(Active());
    Seconds(0.07);  // the hold, from the frame after the hide, to the frame that ends it
    EXPECT_FALSE(Active());
    // The hide has put the sequence back to its first sprite, ready for the next show.
    EXPECT_EQ(SpriteName("Training/imgIcon"), "Loading_Training_1");
}

TEST_F(UI_LoadingOverlayTest, HideIsImmediateInTheBootLookAndWaitsForTheIconExitInTheGameLook) {
    Overlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    Seconds(0.2);
    Loader::Hide();
    // Gone within the hide call, even though the boot animation was only 0.2 s in.
    EXPECT_FALSE(Active());

    UI_LoadingOverlay::CompleteInitialLoading();
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    // Long enough for the icon's entrance to finish, so the exit starts from rest.
    Seconds(1);
    Loader::Hide();
    Seconds(0.26);
    EXPECT_TRUE(Active());
    // 60% of 820 above the rest height of 120 is y = 612.
    EXPECT_GT(Rect("Game/imgIcon").AnchoredPosition().y, 120 + 820 * 0.6f);  // most of the way up
    Seconds(0.04);
    // The exit therefore ends between 0.26 and 0.30 s after the hide, and the overlay goes with
    // it.
    EXPECT_FALSE(Active());
    EXPECT_EQ(Rect("Game/imgIcon").AnchoredPosition(), engine::Vector2(0, 120));  // back at rest
}

TEST_F(UI_LoadingOverlayTest, AShowDuringTheIconExitKeepsTheOverlayUpAndBringsTheIconBackToRest) {
    Overlay();
    UI_LoadingOverlay::CompleteInitialLoading();
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    Seconds(1);
    Loader::Hide();
    Seconds(0.1);
    // Comes while the exit is still running, so the pending deactivation has to be dropped.
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    Seconds(0.6);  // past the end of the exit and of the whole entrance
    // If the first hide were still pending, it would have switched the overlay off by now.
    EXPECT_TRUE(Active());
    const engine::RectTransform& icon = Rect("Game/imgIcon");
    EXPECT_EQ(icon.AnchoredPosition(), engine::Vector2(0, 120));
    EXPECT_LT(engine::Quaternion::Angle(icon.LocalRotation(), engine::Quaternion::Identity()), 0.01f);
}

// Follows the icon's entrance: it starts at y = -600, rises past its rest height and settles back
// to 120 as its tilt goes to zero.
TEST_F(UI_LoadingOverlayTest, TheGameIconDropsInTiltedOvershootsAndSettlesAtRest) {
    Overlay();
    UI_LoadingOverlay::CompleteInitialLoading();
    Loader::Show(halvicorn::LoadingType::SceneLoad);
    engine::RectTransform& icon = Rect("Game/imgIcon");
    EXPECT_EQ(icon.AnchoredPosition(), engine::Vector2(0, 120 - 720));
    // A tilt of -7 degrees, which the Euler angles report as 353.
    EXPECT_NEAR(icon.LocalRotation().EulerAngles().z, 360 - 7, 0.01);
    // The idle floating is off during the entrance, as it would move the same icon.
    EXPECT_FALSE(Part("Game/imgIcon").GetComponent<UI_UpwardFloat>()->Enabled());

    Seconds(0.34);
    // The overshoot peaks near y = 158, 38 above rest; 0.2 s later the icon is exactly at rest.
    EXPECT_NEAR(icon.AnchoredPosition().y, 120 + 38, 1);
    Seconds(0.2);
    EXPECT_EQ(icon.AnchoredPosition(), engine::Vector2(0, 120));
    EXPECT_LT(engine::Quaternion::Angle(icon.LocalRotation(), engine::Quaternion::Identity()), 0.01f);
}

TEST_F(UI_LoadingOverlayTest, TheLogoFollowsTheLanguageOfTheSelectedLocale) {
    struct Case {
        std::string code;
        std::string logo;
    };
    // The language part decides, whatever its region or case, and a language without a logo of its
    // own gets the English one. Each expected logo differs from the one before it, so every check
    // proves a change.
    const std::vector<Case> cases = {{"zh-Hant", "Loading_Logo_Chinese"}, {"ko-KR", "Loading_Logo_Korean"},
                                     {"ja", "Loading_Logo_English"}, {"KO", "Loading_Logo_Korean"}};
    for (const Case& c : cases) engine::Localization::AddLocale({c.code, c.code});
    Overlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    EXPECT_EQ(SpriteName("Boot/imgLogo"), "Loading_Logo_English");  // no locale selected
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Localization::SelectLocale(c.code));
        // The logo follows the selection itself: there is no new show and no frame in between.
        EXPECT_EQ(SpriteName("Boot/imgLogo"), c.logo) << c.code;
    }
}

TEST_F(UI_LoadingOverlayTest, TheBootFlyInTakesOneSecondWithLongFramesCountedAsAtMostAFiftieth) {
    const engine::Vector2 rest[] = {{-300, 520}, {330, 140}, {-260, -460}};
    Overlay();
    Loader::Show(halvicorn::LoadingType::Splash);
    Frame();  // the second frame lays the look out and places the enemies at their starts
    const engine::RectTransform& boot = Rect("Boot");
    // The distance has a floor of 640, which applies while the boot area is less than about 872
    // high; a height of 1920 would give 2080 * 0.62 = 1289.6.
    const float travel = std::max(640.0f, (boot.GetRect().height + 160) * 0.62f);
    // A cubic ease-out over 0.72 s: the first frame covers about 6.8% of the distance, so the
    // enemy is still close to its start.
    EXPECT_NEAR(Rect(EnemyRoot(1)).AnchoredPosition().y, 520 + travel - travel * (1 - std::pow(1 - Frame60 / 0.72f, 3)),
                0.01);  // straight down from above the screen
    EXPECT_LT(Rect(EnemyRoot(2)).AnchoredPosition().x, 330 - 100);  // tilted: comes in from the side as well

    Seconds(0.3);
    EXPECT_EQ(SpriteName("Boot/imgCat"), "Loading_Cat_2");
    // About 0.87 s into the animation the third enemy is still on its way; by about 1.02 s all
    // three are exactly at rest.
    Seconds(0.55);
    EXPECT_NE(Rect(EnemyRoot(3)).AnchoredPosition(), engine::Vector2(-260, -460));
    Seconds(0.15);
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(Rect(EnemyRoot(number)).AnchoredPosition(), rest[number - 1]);

    // Frames of 0.2 s each advance the animation by 0.05 s.
    Loader::Hide();
    Loader::Show(halvicorn::LoadingType::Splash);
    Frames(10, 0.2);
    // Two seconds of frame time count as just 10 * 0.05 = 0.5 s, so the third enemy has not
    // arrived.
    EXPECT_NE(Rect(EnemyRoot(3)).AnchoredPosition(), rest[2]);
    // Brings the animation to 21 * 0.05 = 1.05 s, just past the end of the flight.
    Frames(11, 0.2);
    EXPECT_EQ(Rect(EnemyRoot(3)).AnchoredPosition(), rest[2]);
    // The moon's fade lasts 1.15 s, so it is still short of full, at about 0.979. If the long
    // frames counted in full, the alpha would be 1 by now.
    EXPECT_NEAR(Part("Boot/imgMoon").GetComponent<engine::CanvasRenderer>()->GetAlpha(),
                engine::Mathf::SmoothStep01(1.05f / 1.15f), 1e-3);
}

TEST_F(UI_LoadingOverlayTest, TheFlowsWaitForAFullBarEndsAtItsLimitWhenTheEasedBarLagsBehind) {
    Overlay();
    LoadingFlow::Show();
    LoadingFlow::SetAtLeast(1);  // the bar eases up from 0 and needs about 1.26 s to come within the snap distance
    const auto run = Host().StartRoutine(LoadingFlow::FillVisibleToComplete());
    Seconds(0.7);
    EXPECT_TRUE(engine::RoutineRunner::IsRunning(run));
    // After 0.7 s the eased bar is at 1 - exp(-3.85), about 0.979, which is short of the 0.999
    // that counts as full.
    EXPECT_FALSE(Overlay().IsDisplayedAtLeast(1));
    Seconds(0.1);  // the wait gives up at 0.75 s and snaps the bar full
    EXPECT_FLOAT_EQ(Overlay().DisplayedProgress(), 1);
    Seconds(0.15);
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
}

}  // namespace
}  // namespace quorbit

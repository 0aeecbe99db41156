// The stage bar and the progress part over a real content controller and its fields.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/HudUiObjects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "game/modes/ContentControllerTest.h"
#include "game/ui/hud/HudTestSupport.h"
#include "support/UiDriver.h"
#include "ui/hud/HudProgressController.h"
#include "ui/hud/HudStageBarController.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Puts a bare canvas with the named texts and tracks under the two parts, beside the content
// controller the base class brings. SetUp starts neither the controller nor the parts, so each
// test picks the order itself and can show the parts an empty game first.
class HudContentPartsTest : public ContentControllerTest {
protected:
    void SetUp() override {
        ContentControllerTest::SetUp();
        testing_support::SelectTestLocale(
            "xx", "General", {{"Stage_Number", "Stage {0}-{1}"}, {"Boss_Number", "Boss {0}"}, {"Milky_Way", "Milky Way"}});
        hud_ = &UiDriver::CreateCanvas("UI_Hud");
        AddText("txtStage", *hud_);
        AddText("txtProgress", *hud_);
        // Both tracks hold a child of the same name, imgProgressFill, so the track's own name in
        // the path is what tells their fills apart.
        for (const char* name : {"UI_ProgressTrack", "UI_RemainTimeTrack"}) {
            engine::GameObject& track = engine::GameObject::Create(name, hud_);
            engine::RectTransform::Of(track).SetSizeDelta({400, 40});
            UiDriver::CreateImage("imgProgressFill", track).AddComponent<halvicorn::UI_Image>();
        }
    }

    static void AddText(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& text = engine::GameObject::Create(name, &parent);
        engine::RectTransform::Of(text);
        text.AddComponent<engine::Text>();
        text.AddComponent<halvicorn::UI_Text>();
    }
    static std::string Shown(const std::string& name) {
        return UiDriver::Require("UI_Hud/" + name).GetComponent<engine::Text>()->GetText();
    }
    static float Fill(const std::string& track) { return testing_support::TrackFill("UI_Hud/" + track); }

    // The index is built first because both parts take it in Initialize, and the canvas has to
    // hold its objects by then.
    void StartParts() {
        objects_.Initialize(hud_);
        stageBar_.Initialize(objects_);
        progress_.Initialize(objects_);
    }
    // Frames until the controller rests, both parts ticked after each, as often as the HUD would at most.
    template <typename Check>
    void SettleTicking(Check check) {
        // The cap of 2000 frames ends the loop when the controller never rests. The check runs
        // after both ticks, so it sees what the parts made of this very frame.
        for (int frames = 0; controller_->IsSwitching() && frames < 2000; ++frames) {
            Frame();
            stageBar_.Tick();
            progress_.Tick();
            check();
        }
    }
    void Tick() {
        stageBar_.Tick();
        progress_.Tick();
    }

    engine::GameObject* hud_ = nullptr;
    HudUiObjects objects_;
    HudStageBarController stageBar_;
    HudProgressController progress_;
};

TEST_F(HudContentPartsTest, TheLabelNamesTheModeOfTheCurrentField) {
    // Stage 9 reads as 2-4, which fits groups of five: stages 1 to 5 are 1-1 to 1-5, so 9 is the
    // fourth of the second group.
    ProcessPlayerData().Stage.SetValue(9);
    UnlockRewardContents();
    StartController();
    UntilSettled();
    StartParts();
    Tick();
    EXPECT_EQ(Shown("txtStage"), "Stage 2-4");

    controller_->Enter(ContentType::Boss);
    UntilSettled();
    Tick();
    // The number is taken from the running module, so the test holds for whichever stage the boss
    // field opens on.
    EXPECT_EQ(Shown("txtStage"), "Boss " + std::to_string(controller_->CurrentModule()->StageIndex()));

    controller_->ExitToDefault();
    UntilSettled();
    controller_->Enter(ContentType::MilkyWay);
    UntilSettled();
    Tick();
    EXPECT_EQ(Shown("txtStage"), "Milky Way");
}

TEST_F(HudContentPartsTest, TheRemainingTimeTrackFollowsANewFieldInTheTickThatSeesIt) {
    // No controller exists yet, so this first tick covers the empty state: the time track is
    // hidden but full, the progress track empty.
    StartParts();
    Tick();
    EXPECT_EQ(Shown("txtProgress"), "0%");
    EXPECT_FALSE(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack")) << "no controller, no field";
    EXPECT_FLOAT_EQ(Fill("UI_RemainTimeTrack"), 1);
    EXPECT_FLOAT_EQ(Fill("UI_ProgressTrack"), 0);

    UnlockRewardContents();
    StartController();
    UntilSettled();
    // Time has to run off the field before the tick, or the ratio would still be close to 1 and
    // the last check of this block could not tell.
    Frames(120);
    Tick();
    const MapModule* idle = controller_->CurrentModule();
    ASSERT_TRUE(idle->IsTimed());
    EXPECT_TRUE(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack"));
    Frames(30);
    // No tick runs in the 30 frames before this line while the field's time goes on; the tolerance
    // of 0.01 covers the difference.
    EXPECT_NEAR(Fill("UI_RemainTimeTrack"), idle->RemainingTime() / idle->TimeLimit(), 0.01f);
    EXPECT_LT(Fill("UI_RemainTimeTrack"), 0.999f);

    controller_->Enter(ContentType::Boss);
    bool sawNoField = false;
    // A failed ASSERT inside the lambda leaves only the lambda, so the loop runs on to its end.
    SettleTicking([&] {
        const MapModule* field = ContentController::Active()->CurrentModule();
        ASSERT_EQ(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack"), field != nullptr)
            << "the track follows a new field in the same tick";
        sawNoField = sawNoField || !field;
    });
    // Without a gap between the two fields the loop would have checked only the shown track.
    EXPECT_TRUE(sawNoField);
    const MapModule* boss = controller_->CurrentModule();
    ASSERT_NE(boss, idle);
    Frames(30);
    Tick();
    EXPECT_NEAR(Fill("UI_RemainTimeTrack"), boss->RemainingTime() / boss->TimeLimit(), 0.01f);
}

TEST_F(HudContentPartsTest, WhileNoFieldIsUpTheRemainingTimeTrackHidesAndFillsUp) {
    StartParts();
    StartController();
    UntilSettled();
    Frames(120);
    Tick();
    Frames(30);
    // The bar must be below full here, or the closing check for 1 would pass without any refill.
    ASSERT_LT(Fill("UI_RemainTimeTrack"), 0.999f);
    // The loop below ends at the first frame without a field, or when the switch is over; the
    // assertion after it tells the two apart.
    controller_->ReloadCurrent();
    while (controller_->CurrentModule() && controller_->IsSwitching()) Frame();
    ASSERT_EQ(controller_->CurrentModule(), nullptr);
    Tick();
    EXPECT_FALSE(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack"));
    Frames(30);
    EXPECT_FLOAT_EQ(Fill("UI_RemainTimeTrack"), 1) << "left full behind";
    EXPECT_EQ(Shown("txtProgress"), "0%");
}

// Ties round to the even number: 0.125 gives 12.5 and falls to 12, 0.375 gives 37.5 and rises to
// 38. Both fractions are exact in binary, so these are true ties. Outside 0 to 1 the value is
// clamped, so 1.7 reads 100 and -0.2 reads 0.
TEST(HudProgressPercentTest, HalvesGoToTheEvenNeighbourAndTheProgressIsClamped) {
    const struct {
        float progress;
        int percent;
    } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.994f, 99}, {0, 0}, {1, 100}, {1.7f, 100}, {-0.2f, 0}};
    for (const auto& c : cases) EXPECT_EQ(HudProgressController::ProgressPercent(c.progress), c.percent) << c.progress;
}

}  // namespace
}  // namespace quorbit

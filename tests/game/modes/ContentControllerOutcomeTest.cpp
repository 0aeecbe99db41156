// The idle stage's end as the content controller answers it: a clear advances in place, a failure
// restarts the same stage and then opens the game-over guide.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "game/modes/ContentControllerTest.h"
#include "progression/Stage.h"
#include "stage/StageField.h"

namespace quorbit {
namespace {

class ContentControllerOutcomeTest : public ContentControllerTest {
protected:
    void SetUp() override {
        ContentControllerTest::SetUp();
        ServiceRootUI::Set(&ui_);
        StartController();
        UntilSettled();
        field_ = dynamic_cast<StageField*>(controller_->CurrentModule());
        ASSERT_NE(field_, nullptr);
    }

    // The open call for the guide reaches the interface manager, which has no such template here.
    int GuideOpenings() const {
        return log_.Count("[UIManager] OpenPopupPrefab<UI_Popup>('UI_Popup_GameOver'): prefab not found.");
    }

    UIManager ui_;
    StageField* field_ = nullptr;
};

TEST_F(ContentControllerOutcomeTest, AClearAdvancesByThePendingOnlineCountBeforeTheFieldIsReconfigured) {
    ProcessPlayerData().AchievementCounters.Set("main_stage_best", 10);  // stages below 10 may be skipped
    Stage::PrepareOnlineStageAdvance([] { return 3; });
    std::vector<std::string> events;
    ContentController::MainStageAdvanced().Add([&](std::int32_t previous, std::int32_t current) {
        events.push_back("MainStageAdvanced " + std::to_string(previous) + "->" + std::to_string(current) +
                         " on field stage " + std::to_string(field_->StageIndex()));
    });
    Stage::Advanced().Add([&](std::int32_t previous, std::int32_t current) {
        events.push_back("Advanced " + std::to_string(previous) + "->" + std::to_string(current));
    });
    const int generation = field_->Generation();

    field_->MarkCleared();
    EXPECT_TRUE(controller_->IsSwitching());
    field_->MarkCleared();  // ignored while advancing
    UntilSettled();

    EXPECT_EQ(events, (std::vector<std::string>{"MainStageAdvanced 1->4 on field stage 1", "Advanced 1->4"}));
    EXPECT_EQ(Stage::Current(), 4);
    EXPECT_EQ(controller_->CurrentModule(), field_) << "advanced in place";
    EXPECT_EQ(field_->StageIndex(), 4);
    EXPECT_GT(field_->Generation(), generation);
    EXPECT_FALSE(halvicorn::Loader::IsShowing());
    EXPECT_EQ(GuideOpenings(), 0);
}

TEST_F(ContentControllerOutcomeTest, AFailureRecordsTheStageRestartsItAndThenOpensTheGameOverGuide) {
    std::vector<std::int32_t> failed;
    ContentController::MainStageFailed().Add([&](std::int32_t stage) { failed.push_back(stage); });
    const int generation = field_->Generation();

    field_->MarkFailed();

    EXPECT_EQ(Stage::LastFailedStage(), 1);
    EXPECT_EQ(failed, std::vector<std::int32_t>{1});
    EXPECT_TRUE(controller_->IsSwitching());
    controller_->Enter(ContentType::Boss);  // queued, but still locked when taken
    Frame();
    EXPECT_EQ(GuideOpenings(), 0) << "only once the restart is over";
    UntilSettled();

    EXPECT_EQ(GuideOpenings(), 1);
    EXPECT_EQ(controller_->CurrentModule(), field_);
    EXPECT_EQ(field_->StageIndex(), 1);
    EXPECT_EQ(Stage::Current(), 1);
    EXPECT_GT(field_->Generation(), generation);
    Frames(3);
    EXPECT_EQ(GuideOpenings(), 1) << "shown once";
}

TEST_F(ContentControllerOutcomeTest, TheIdleStageIsReconfiguredTheFrameAfterItsResourceStep) {
    int frame = 0;
    int advancedOnFrame = -1;
    ContentController::MainStageAdvanced().Add([&](std::int32_t, std::int32_t) { advancedOnFrame = frame; });
    struct Case {
        const char* name;
        void (MapModule::*end)();
        int advancedOnFrame;
    };
    // The end's frame shows the loader; the next one advances the stage (a clear only) and prepares the
    // resources; the one after reconfigures the field.
    for (const Case c : {Case{"clear", &MapModule::MarkCleared, 1}, Case{"failure", &MapModule::MarkFailed, -1}}) {
        SCOPED_TRACE(c.name);
        frame = 0;
        advancedOnFrame = -1;
        const int generation = field_->Generation();
        (field_->*c.end)();
        int reconfiguredOnFrame = -1;
        while (reconfiguredOnFrame < 0 && frame < 10) {
            ++frame;
            Frame();
            if (field_->Generation() != generation) reconfiguredOnFrame = frame;
        }
        EXPECT_EQ(advancedOnFrame, c.advancedOnFrame);
        EXPECT_EQ(reconfiguredOnFrame, 2);
        UntilSettled();
    }
}

}  // namespace
}  // namespace quorbit

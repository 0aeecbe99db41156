// The reward contents as the content controller plays them: entered and left, cleared and settled through
// the result panel (or without it), failed, and the invasion run's levels and its reward.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/currency/EngineCoins.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/currency/Stars.h"
#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "game/modes/ContentControllerTest.h"
#include "modes/ContentRules.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/invasion/InvasionRunSession.h"
#include "progression/ContentRewardSettlement.h"
#include "progression/GameplayEvents.h"
#include "stage/StageField.h"
#include "ui/popups/UI_Panel_GameOver.h"

namespace quorbit {
namespace {

// The shipped season pass's milky-way quest.
constexpr const char* MilkyWayQuestKey = "daily:6";

// Plays reward contents against a real interface manager and currency manager. Tests read
// balances, entries and clears before a run and compare them after it, so the expectations hold
// whatever the starting values are.
class ContentControllerRewardTest : public ContentControllerTest {
protected:
    void SetUp() override {
        ContentControllerTest::SetUp();
        ServiceRootUI::Set(&ui_);
        ServiceRootCurrency::Set(&currency_);
        // The shipped quest table is copied into the test's own assets and then loaded, so that a
        // completed milky-way run has a quest whose progress MilkyWayRunsReported can read.
        std::ifstream quests(std::string(QUORBIT_ASSETS_DIR) + "/Data/Pass_Season_Quest.csv");
        assets_.Set("Data/Pass_Season_Quest", std::string(std::istreambuf_iterator<char>(quests), {}), ".csv");
        GameData::LoadOptional<PassSeasonQuestRow>("Pass_Season_Quest");
        // Done before the controller starts, so the contents are already open when a test asks to
        // enter one.
        UnlockRewardContents();
        StartController();
        UntilSettled();
    }

    // Enters the content and waits for its field.
    StageField& EnterAndSettle(ContentType content) {
        controller_->Enter(content);
        UntilSettled();
        EXPECT_EQ(controller_->CurrentContent(), content);
        auto* field = dynamic_cast<StageField*>(controller_->CurrentModule());
        // A non-fatal check, because the fatal ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(field, nullptr);
        return *field;
    }

    // The season pass hears of every milky-way run completed, none of one cancelled.
    static std::int32_t MilkyWayRunsReported() {
        // Stays zero when the save holds no progress for the quest yet, which is how a cancelled
        // run reads.
        std::int32_t progress = 0;
        ProcessPlayerData().SeasonPassQuestProgress.TryGetValue(MilkyWayQuestKey, progress);
        return progress;
    }

    // Waits in two steps: first for an open result panel to close, at most 120 frames, then for
    // the switch that follows. Without a panel the first loop ends at once, so the helper also
    // serves runs that skip it.
    void ExpectBackOnTheIdleStage() {
        // The result panel hands over when its close transition ends.
        for (int frames = 0; ui_.GetPanel<UI_Panel_GameOver>() && frames < 120; ++frames) Frame();
        UntilSettled();
        EXPECT_EQ(controller_->CurrentContent(), ContentType::Idle);
        ASSERT_NE(controller_->CurrentModule(), nullptr);
        EXPECT_EQ(controller_->CurrentModule()->GetGameObject().Name(), "Field_Idle");
        EXPECT_FALSE(halvicorn::Loader::IsShowing());
    }

    // The service roots are given the addresses of these two, so they are members that last as
    // long as the test.
    UIManager ui_;
    CurrencyManager currency_;
};

TEST_F(ContentControllerRewardTest, EachRewardContentIsEnteredWithItsEntryAndLeftForTheIdleStage) {
    std::vector<ContentType> entered;
    GameplayEvents::ContentEntered().Add([&](ContentType content) { entered.push_back(content); });
    for (ContentType content : {ContentType::Boss, ContentType::MilkyWay, ContentType::Challenge, ContentType::Invasion}) {
        SCOPED_TRACE(EnumName(content));
        // Read before entering, because some contents charge the entry on the way in and others
        // when the run ends. The difference of one is checked only after leaving, when both kinds
        // have paid.
        const int remaining = ContentEntryService::RemainingToday(content);
        StageField& field = EnterAndSettle(content);
        EXPECT_EQ(field.Type, content);
        EXPECT_EQ(field.GetGameObject().Name(), "Field_" + EnumName(content));
        // Of the four contents only invasion opens a run session, and leaving must close it again.
        EXPECT_EQ(InvasionRunSession::IsActive(), content == ContentType::Invasion);

        controller_->ExitToDefault();
        ExpectBackOnTheIdleStage();
        EXPECT_FALSE(InvasionRunSession::IsActive());
        EXPECT_EQ(ContentEntryService::RemainingToday(content), remaining - 1) << "the entry was spent";
    }
    // The controller also started on the idle stage and returned to it after each content, yet the
    // list holds just the four reward contents.
    EXPECT_EQ(entered, (std::vector<ContentType>{ContentType::Boss, ContentType::MilkyWay, ContentType::Challenge,
                                                 ContentType::Invasion}))
        << "not raised for the idle stage";
}

TEST_F(ContentControllerRewardTest, ClearingChallengeAtFourClearsPaysLevelFiveAfterTheClearIsRecorded) {
    // Four clears on record make the coming one the fifth, hence the reward previewed for level 5
    // and the count of 5 in the event.
    ProcessPlayerData().ContentClears.Set("Challenge", 4);
    StageField& field = EnterAndSettle(ContentType::Challenge);
    const std::int32_t stars = Stars::Amount();
    const std::int32_t reward = ContentRules::PreviewRewardFor(ContentType::Challenge, 5);
    ASSERT_GT(reward, 0);
    std::vector<std::string> events;
    GameplayEvents::ContentCleared().Add([&](ContentType content, std::int32_t clears) {
        // The label compares the balance with the one taken before the clear. An unchanged balance
        // means the event was raised before the reward was paid.
        events.push_back(EnumName(content) + " " + std::to_string(clears) +
                         (Stars::Amount() == stars ? " before the panel" : " after the panel"));
    });

    field.MarkCleared();

    // No frame runs between the clear and these checks, so the event, the payment and the end of
    // the pending settlement all happen inside MarkCleared.
    EXPECT_EQ(events, std::vector<std::string>{"Challenge 5 before the panel"});
    EXPECT_EQ(Stars::Amount(), stars + reward);
    EXPECT_FALSE(ContentRewardSettlement::HasPending());
    ExpectBackOnTheIdleStage();
    // Checked again once the panel has closed and the idle stage is back, since a second grant at
    // hand-over would show only here.
    EXPECT_EQ(Stars::Amount(), stars + reward) << "paid once";
}

TEST_F(ContentControllerRewardTest, WithoutTheResultPanelTheBaseIsGrantedDirectly) {
    // Replaces the manager set by the fixture after the controller has settled, so only the end of
    // the run meets the missing interface.
    ServiceRootUI::Set(nullptr);  // no interface to open it in
    StageField& field = EnterAndSettle(ContentType::Challenge);
    const std::int32_t stars = Stars::Amount();
    // No clears were recorded beforehand, so this run is the first and pays level 1.
    const std::int32_t reward = ContentRules::PreviewRewardFor(ContentType::Challenge, 1);

    field.MarkCleared();

    // The grant is immediate here too: the balance has risen before another frame runs.
    EXPECT_EQ(Stars::Amount(), stars + reward);
    EXPECT_EQ(log_.Count("[ContentController] The result panel is missing; the base reward of Challenge is granted "
                         "without it."),
              1);
    ExpectBackOnTheIdleStage();
}

TEST_F(ContentControllerRewardTest, AFailurePaysNothingMilkyWayCancelsItsEntryAndTheOthersComplete) {
    // MilkyWay is charged as it is entered, the others hold their entry until the run ends; a completed
    // milky-way run would be reported to the season pass.
    for (ContentType content : {ContentType::MilkyWay, ContentType::Boss, ContentType::Challenge}) {
        SCOPED_TRACE(EnumName(content));
        const int remaining = ContentEntryService::RemainingToday(content);
        const std::int32_t stars = Stars::Amount();
        const int clears = ContentRules::Clears(content);
        StageField& field = EnterAndSettle(content);

        field.MarkFailed();

        ExpectBackOnTheIdleStage();
        // Holds for both ways of charging. An entry taken on the way in is not charged again at
        // the end, and a held one is not given back by the failure.
        EXPECT_EQ(ContentEntryService::RemainingToday(content), remaining - 1) << "spent once";
        EXPECT_FALSE(ContentEntryService::IsActive(content));
        // For MilkyWay this tells a cancelled entry from a completed one, because the remaining
        // count is the same in both cases.
        EXPECT_EQ(MilkyWayRunsReported(), 0);
        EXPECT_EQ(Stars::Amount(), stars);
        EXPECT_EQ(ContentRules::Clears(content), clears);
    }
}

TEST_F(ContentControllerRewardTest, AMilkyWayClearWithNothingMinedRecordsNoClearAndSkipsThePanel) {
    std::vector<ContentType> progressed;
    ContentController::ContentProgressed().Add([&](ContentType content) { progressed.push_back(content); });
    int panels = 0;
    StageField& field = EnterAndSettle(ContentType::MilkyWay);
    const std::int32_t stars = Stars::Amount();

    field.MarkCleared();
    // Looked up right after the clear, because the helper below waits for an open panel to close
    // and would hide that there had been one.
    panels += ui_.GetPanel<UI_Panel_GameOver>() != nullptr;

    ExpectBackOnTheIdleStage();
    // A run with nothing mined still counts as progress and completes its entry, while the clear
    // count stays at zero and no stars are paid.
    EXPECT_EQ(progressed, std::vector<ContentType>{ContentType::MilkyWay});
    EXPECT_EQ(ContentRules::Clears(ContentType::MilkyWay), 0);
    EXPECT_EQ(MilkyWayRunsReported(), 1) << "its entry completed";
    EXPECT_EQ(Stars::Amount(), stars);
    EXPECT_EQ(panels, 0);
}

TEST_F(ContentControllerRewardTest, AnInvasionLevelClearedGoesOnOnTheSameFieldAndLeavingPaysTheRunOnce) {
    StageField& field = EnterAndSettle(ContentType::Invasion);
    std::vector<std::int32_t> cleared;
    ContentController::InvasionStageCleared().Add([&](std::int32_t level) { cleared.push_back(level); });

    for (int level = 1; level <= 2; ++level) {
        // The module pointer stays the same from level to level, so a higher generation is what
        // shows that the field was configured anew.
        const int generation = field.Generation();
        field.MarkCleared();
        EXPECT_TRUE(controller_->IsSwitching());
        UntilSettled();
        EXPECT_EQ(controller_->CurrentModule(), &field) << "reconfigured in place";
        EXPECT_GT(field.Generation(), generation);
    }
    EXPECT_EQ(cleared, (std::vector<std::int32_t>{1, 2}));
    // Read while the run is still active, since leaving ends it. The coins are read after both
    // clears, so the later difference is what leaving pays.
    const std::int32_t reward = InvasionRunSession::Current().AccumulatedReward();
    ASSERT_GT(reward, 0);
    const std::int32_t coins = EngineCoins::Amount();

    controller_->ExitToDefault();
    ExpectBackOnTheIdleStage();

    EXPECT_EQ(EngineCoins::Amount(), coins + reward);
    EXPECT_FALSE(ContentRewardSettlement::HasPending());
    // Runs both recovery paths on purpose after the payout. The balance must still be coins plus
    // reward, so neither finds the run's reward still owed.
    EXPECT_TRUE(InvasionRunSession::RecoverAbandonedReward());
    ContentRewardSettlement::RecoverGuaranteedReward();
    EXPECT_EQ(EngineCoins::Amount(), coins + reward) << "nothing is paid again at the next start";
}

TEST_F(ContentControllerRewardTest, AFailedInvasionRunEndsItAndPaysWhatItCleared) {
    StageField& field = EnterAndSettle(ContentType::Invasion);
    field.MarkCleared();
    UntilSettled();
    // One level was cleared before the failure, and its reward is what the failed run must still
    // pay out.
    const std::int32_t reward = InvasionRunSession::Current().AccumulatedReward();
    const std::int32_t coins = EngineCoins::Amount();

    field.MarkFailed();

    ExpectBackOnTheIdleStage();
    EXPECT_FALSE(InvasionRunSession::IsActive());
    EXPECT_EQ(EngineCoins::Amount(), coins + reward);
}

}  // namespace
}  // namespace quorbit

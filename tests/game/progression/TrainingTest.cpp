/*
 * Checks training, which gives up the current stage, the gold and the gold levels in return for
 * points that depend on the stage reached. The fixture writes the Completed and Changed signals
 * into the journal of its base class, so tests can compare the order of events or show that a
 * refusal caused none. The advert variant also needs a shop and a known server day, which OpenShop
 * provides. Since a training sends the stage back to 1, a test that trains twice has to put the
 * stage up again in between.
 */
#include "progression/Training.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/loading/LoadingFlow.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "core/time/ServerTime.h"
#include "game/progression/StageProgressTest.h"
#include "progression/ModeProgress.h"
#include "progression/Stage.h"
#include "progression/TimeX2Boost.h"
#include "progression/Unlocks.h"
#include "progression/Upgrades.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

constexpr std::int64_t ChristmasNoon = 1798200000;      // 2026-12-25 12:00:00 UTC
constexpr std::int64_t BoxingDayMidnight = 1798243200;  // 2026-12-26 00:00:00 UTC

class TrainingTest : public testing_support::StageProgressTest {
protected:
    void SetUp() override {
        StageProgressTest::SetUp();
        Record(Training::Completed(), "Completed");
        Record(Training::Changed(), "Changed");
    }

    static std::int64_t Points() { return TrainingCurrency::Amount().ToLongClamped(); }
    static std::int64_t Gold() { return GoldWallet::Amount().ToLongClamped(); }

    // Gives the test a known server day and a shop that counts the adverts used on it. The service
    // root gets a raw pointer while shop_ keeps ownership.
    void OpenShop() {
        clock_->now = ChristmasNoon;
        ServerTime::SetSource(clock_);
        shop_ = std::make_unique<ShopManager>();
        ServiceRootShop::Set(shop_.get());
    }

    // Shared with ServerTime, so a test can move the day or make it unknown after the shop is
    // open.
    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::unique_ptr<ShopManager> shop_;
};

TEST_F(TrainingTest, TheRewardGrowsWithTheStage) {
    const struct {
        std::int32_t stage;
        std::int64_t reward;
    } cases[] = {{1, 0}, {2, 0}, {11, 309}, {20, 1542}, {100, 95568}};
    // The reward can be asked for at stages where training itself is refused, and the lowest
    // stages simply give 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        PutStage(c.stage);
        EXPECT_EQ(Training::Reward().ToLongClamped(), c.reward);
    }
}

TEST_F(TrainingTest, TrainingTradesTheStageGoldAndGoldLevelsForPoints) {
    PutStage(11);
    PutFailedStage(9);
    PutGoldLevels(2, 1, 0);
    GoldWallet::Add(5000, "test");
    Stars::Add(70);
    ProcessPlayerData().TrainingUpgradeLevels.Set("Attack", 4);
    // Drops what the setup recorded, so the comparison at the end sees only the events of the
    // training.
    journal_.clear();

    ASSERT_TRUE(Training::TryTrain());
    EXPECT_EQ(Points(), 309);
    EXPECT_EQ(Stage::Current(), 1);
    EXPECT_EQ(Gold(), 0);
    for (UpgradeId id : Upgrades::All()) EXPECT_EQ(Upgrades::GoldLevel(id), 0);
    EXPECT_EQ(Training::Count(), 1);
    // Training levels, stars and the last failed stage must survive; only the gold side of the
    // progress is given up.
    EXPECT_EQ(Upgrades::TrainingLevel(UpgradeId::Attack), 4);
    EXPECT_EQ(Stars::Amount(), 70);
    EXPECT_EQ(Stage::LastFailedStage(), 9);
    for (const char* lesson : {"IntroMovement", "Intro"}) EXPECT_EQ(ProcessPlayerData().TutorialCompleted[lesson], 1);
    // Both signals come before the save, and there is a single save for the whole trade.
    EXPECT_EQ(journal_, (std::vector<std::string>{"Completed", "Changed", "save"}));
}

TEST_F(TrainingTest, UnlocksReachedBeforeTrainingStayOpenAfterIt) {
    PutStage(40);
    PutGoldLevels(3, 0, 0);
    ASSERT_TRUE(Training::TryTrain());

    // The stage is 1 again and the gold levels are gone, so these answers can only come from
    // unlocks that were recorded for good. CanTrain looks at the present stage and is false. The
    // weekly boss needs stage 61, which 40 never reached.
    EXPECT_TRUE(Unlocks::IsTrainingUnlocked());
    EXPECT_FALSE(Unlocks::CanTrain());
    EXPECT_TRUE(Unlocks::IsEngineUnlocked());
    EXPECT_TRUE(Unlocks::IsMedalUnlocked());
    EXPECT_TRUE(Unlocks::IsInvasionUnlocked());
    EXPECT_TRUE(Unlocks::IsContentUnlocked(ContentType::Challenge));
    EXPECT_TRUE(Unlocks::IsContentUnlocked(ContentType::Boss));
    EXPECT_FALSE(Unlocks::IsWeeklyBossUnlocked());
}

TEST_F(TrainingTest, NoTrainingUntilPastStageTen) {
    PutStage(10);
    GoldWallet::Add(5000, "test");
    EXPECT_FALSE(Training::CanTrain());
    EXPECT_FALSE(Training::TryTrain());
    EXPECT_EQ(Stage::Current(), 10);
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(Training::Count(), 0);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(TrainingTest, TheTripleVariantsPayThreeTimesTheReward) {
    PutStage(11);
    ASSERT_TRUE(Training::TryTrainWithPurchasedTriple());
    // Three times the 309 points of stage 11. No shop is open yet, so the purchased variant does
    // not depend on one.
    EXPECT_EQ(Points(), 927);

    OpenShop();
    PutStage(20);
    ASSERT_TRUE(Training::TryTrainWithAdTriple());
    // Points add up over trainings: 927 + 4626 = 5553.
    EXPECT_EQ(Points(), 927 + 3 * 1542);
}

TEST_F(TrainingTest, OneAdvertTrainingADayOnTheServerDay) {
    PutStage(11);
    // Without a shop there is no advert training left to use, even at a stage that allows
    // training.
    EXPECT_EQ(Training::AdTripleRemaining(), 0);
    EXPECT_FALSE(Training::TryTrainWithAdTriple());

    OpenShop();
    EXPECT_EQ(Training::AdTripleRemaining(), 1);
    ASSERT_TRUE(Training::TryTrainWithAdTriple());
    EXPECT_EQ(shop_->GetFreeCountToday(Training::DailyAdTripleKey), 1);
    EXPECT_EQ(Training::AdTripleRemaining(), 0);

    // The stage is raised again so that the used advert is the only reason left to refuse. The
    // refusal keeps stage and count, and a plain training still works.
    PutStage(11);
    EXPECT_FALSE(Training::CanUseAdTriple());
    EXPECT_FALSE(Training::TryTrainWithAdTriple());
    EXPECT_EQ(Stage::Current(), 11);
    EXPECT_EQ(Training::Count(), 1);
    EXPECT_TRUE(Training::TryTrain());

    PutStage(11);
    // Twelve hours later, at midnight UTC, the server day changes and the daily advert is
    // available again.
    clock_->now = BoxingDayMidnight;
    EXPECT_TRUE(Training::CanUseAdTriple());
    EXPECT_TRUE(Training::TryTrainWithAdTriple());
}

TEST_F(TrainingTest, NoAdvertTrainingWhileTheServerDayIsUnknown) {
    OpenShop();
    // A clock without a time leaves the day unknown, so the advert is refused even though none was
    // used.
    clock_->now.reset();
    PutStage(11);
    EXPECT_FALSE(Training::CanUseAdTriple());
    EXPECT_FALSE(Training::TryTrainWithAdTriple());
    EXPECT_EQ(Stage::Current(), 11);
}

TEST_F(TrainingTest, TheCountStopsAtItsLargestValue) {
    PutStage(11);
    // One more would overflow the 32-bit count, so it stays at the limit while the training itself
    // still goes through.
    ProcessPlayerData().TrainingCount.SetValue(std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(Training::TryTrain());
    EXPECT_EQ(Training::Count(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Stage::Current(), 1);
}

TEST_F(TrainingTest, AfterTrainingAtFortyTheStagesBackRunAtDoubleSpeed) {
    PutStage(40);
    ASSERT_TRUE(Training::TryTrain());
    for (std::int32_t stage = 1; stage < 40; ++stage) {
        PutStage(stage);
        EXPECT_EQ(TimeX2Boost::GameplaySpeedMultiplier(), 2) << stage;
    }
    PutStage(40);
    EXPECT_EQ(TimeX2Boost::GameplaySpeedMultiplier(), 1);

    // 25 is below the stored target of 40, so this second training leaves the target where it was.
    PutStage(25);
    ASSERT_TRUE(Training::TryTrain());
    EXPECT_EQ(TimeX2Boost::TargetStage(), 40);
}

TEST_F(TrainingTest, AModeInProgressIsLeftForTheIdleStageUnderTheTrainingOverlay) {
    int exits = 0;
    ModeProgress::Install({.contentControllerExists = [] { return true; }, .exitToDefault = [&exits] { ++exits; }});
    PutStage(11);
    ASSERT_TRUE(Training::TryTrain());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(LoadingFlow::TrainingTransitionActive());
}

TEST_F(TrainingTest, AClosedAccountGateRefusesTrainingAndChangesNothing) {
    OpenShop();
    PutStage(40);
    PutGoldLevels(3, 2, 1);
    GoldWallet::Add(5000, "test");
    // Reading the count before the journal is cleared keeps anything this read may record from
    // being taken for an effect of the refused training.
    EXPECT_EQ(shop_->GetFreeCountToday(Training::DailyAdTripleKey), 0);
    journal_.clear();
    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");

    EXPECT_FALSE(Training::TryTrain());
    EXPECT_FALSE(Training::TryTrainWithAdTriple());
    EXPECT_EQ(Stage::Current(), 40);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 3);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::GoldGain), 1);
    EXPECT_EQ(Training::Count(), 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(TimeX2Boost::TargetStage(), 0);
    EXPECT_EQ(shop_->GetFreeCountToday(Training::DailyAdTripleKey), 0);
    EXPECT_TRUE(journal_.empty());

    // With the gate open again the same call succeeds, which shows that the gate alone caused the
    // refusals above.
    hold.Dispose();
    EXPECT_TRUE(Training::TryTrain());
}

}  // namespace
}  // namespace quorbit

/*
 * Checks how time spent away is turned into gold, upgrade levels and stages. The computation takes
 * the last seen time and the current time, limits the absence, replays it from the saved stage and
 * levels, and writes the outcome back before returning a summary. Most tests therefore compare the
 * summary with the save itself. The applying variant adds checks for a held account and for a
 * session that was not idle, and keeps its result for later reading. A journal of wallet, upgrade
 * and stage events shows how often each one was written.
 */
#include "progression/OfflineProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/data/GameDataRequirements.h"
#include "core/save/AccountRuntimeGate.h"
#include "game/progression/OfflineProgressTest.h"
#include "platform/prefs/Prefs.h"
#include "progression/LaboratoryResearchCatalog.h"
#include "progression/OfflineProgressSessionEligibility.h"
#include "progression/OfflineReplay.h"
#include "progression/OfflineUpgradeSimulator.h"
#include "progression/Stage.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

class OfflineProgressComputeTest : public testing_support::OfflineProgressTest {
protected:
    // The listeners come after the base setup and share one journal, so a test can check both the
    // number and the order of writes.
    void SetUp() override {
        OfflineProgressTest::SetUp();
        Record(Upgrades::Changed(), "Upgrades.Changed");
        Stage::Advanced().Add([this](std::int32_t from, std::int32_t to) {
            journal_.push_back("Advanced " + std::to_string(from) + "->" + std::to_string(to));
        });
        GoldWallet::Changed().Add([this] { journal_.push_back("Gold"); });
    }

    // The shipped researches, among them the offline window's 10 minutes a level.
    void LoadShippedLaboratory() {
        std::ifstream shipped(std::string(QUORBIT_ASSETS_DIR) + "/Data/Laboratory_Research.csv");
        assets_.Set(std::string(LaboratoryResearchCatalog::ResourcePath),
                    std::string(std::istreambuf_iterator<char>(shipped), {}));
        ResourceManager::ResetSharedCache();
    }

    // The snapshot covers the stage and the three gold levels, and the wallet is checked on its
    // own. The wallet must be empty before the call for this check to hold.
    static void ExpectNothingWritten(const OfflineProgressResult& result, const OfflineSnapshot& before) {
        EXPECT_FALSE(result.HasProgress());
        EXPECT_EQ(result.AwaySeconds(), 0);
        EXPECT_EQ(OfflineSnapshot::Current(), before);
        EXPECT_TRUE(GoldWallet::Amount().IsZero());
    }
};

// The minimum counts from exactly 60 seconds, and anything beyond eight hours is replayed as eight
// hours. A last seen time of 0 means never seen, and one in the future gives no absence, so
// neither may produce a reward.
TEST_F(OfflineProgressComputeTest, ReplaysOnlyAnAbsenceOfAtLeastTheMinimumAndAtMostTheMaximum) {
    const struct {
        std::int64_t lastSeen;
        bool progress;
        std::int64_t replayed;
    } cases[] = {
        {Now - 59, false, 0},
        {Now - 60, true, 60},
        {Now - EightHours, true, EightHours},
        {Now - 100'000, true, EightHours},
        {0, false, 0},
        {Now + 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Now - c.lastSeen);
        // A successful case raises levels and gold in the shared save, so each case starts again
        // from the same stage, levels and empty wallet.
        PutStage(12);
        PutGoldLevels(0, 0, 0);
        PutGold(0);
        const OfflineSnapshot before = OfflineSnapshot::Current();
        const OfflineProgressResult result = OfflineProgress::Compute(c.lastSeen, Now);
        if (!c.progress) {
            ExpectNothingWritten(result, before);
            continue;
        }
        EXPECT_TRUE(result.HasProgress());
        EXPECT_EQ(result.AwaySeconds(), c.replayed);
        EXPECT_FALSE(result.EarnedGold().IsZero());
    }
}

TEST_F(OfflineProgressComputeTest, TheLaboratorysOfflineMinutesLengthenTheMaximum) {
    LoadShippedLaboratory();
    ProcessPlayerData().LaboratoryResearchLevels.Set("LAB_OFFLINE_TIME_2", 3);  // 10 minutes a level

    // Three levels add 3 * 10 = 30 minutes, so the absence of 100000 seconds is cut to 28800 +
    // 1800 = 30600.
    EXPECT_EQ(OfflineProgress::Compute(Now - 100'000, Now).AwaySeconds(), EightHours + 30 * 60);
}

TEST_F(OfflineProgressComputeTest, AHandMadeSaveWalksTheStagesNoLongerThanTheBudget) {
    // The offline research at the largest level, a catch-up to the largest stage, every gold level at the
    // cap and last seen at 1 (0 is never seen): the 57 years since then are all replayed, over stages of
    // nine waves of one target that take 16.5 s each.
    constexpr int Largest = std::numeric_limits<int>::max();
    LoadShippedLaboratory();
    // The largest level multiplied by the minutes per level does not fit in 32 bits, so this also
    // requires the window to be computed in a wider type.
    ProcessPlayerData().LaboratoryResearchLevels.Set("LAB_OFFLINE_TIME_2", Largest);
    PutCatchUpTarget(Largest);
    constexpr int Cap = OfflineUpgradeSimulator::LevelCap;
    PutGoldLevels(Cap, Cap, Cap);
    // Replaces the wave layout with a fixed one, which gives every stage the same duration and
    // lets the number of clears be worked out by a single division.
    ModeProgress::Install({.formationWaveVariants = [](int) { return StageWaveVariants(9, std::vector<int>{1}); }});

    const OfflineProgressResult result = OfflineProgress::Compute(1, Now);
    EXPECT_TRUE(result.HasProgress());
    // The whole absence is credited although the stage walk stops early: the walk budget limits
    // the stages, not the time that earns gold.
    EXPECT_EQ(result.AwaySeconds(), Now - 1);
    // The attempt that spends the last of the budget still clears its stage.
    const auto clears = static_cast<std::int32_t>(std::ceil(OfflineReplay::WalkBudgetSeconds / 16.5));
    EXPECT_EQ(result.AfterStage(), 1 + clears);
    EXPECT_EQ(Stage::Current(), 1 + clears);
    // The walk ended on its budget, far from the target, so the stage does not count as capped.
    EXPECT_FALSE(result.StageCapped());
    EXPECT_FALSE(GoldWallet::Amount().IsZero());
}

// With no target set, the stage can't move and is reported as capped from the start, but waves are
// still replayed for gold.
TEST_F(OfflineProgressComputeTest, WithoutCatchUpTheStageStaysCappedWhileGoldAndUpgradesGrow) {
    PutStage(12);
    const OfflineProgressResult result = OfflineProgress::Compute(Now - EightHours, Now);

    EXPECT_EQ(result.BeforeStage(), 12);
    EXPECT_EQ(result.AfterStage(), 12);
    EXPECT_TRUE(result.StageCapped());
    EXPECT_EQ(Stage::Current(), 12);
    for (UpgradeId id : Upgrades::All()) EXPECT_GT(Upgrades::GoldLevel(id), 0) << Upgrades::Key(id);
    EXPECT_EQ(result.AfterAttackLevel(), Upgrades::GoldLevel(UpgradeId::Attack));
    EXPECT_EQ(result.AfterSpeedLevel(), Upgrades::GoldLevel(UpgradeId::Speed));
    EXPECT_EQ(result.AfterGoldLevel(), Upgrades::GoldLevel(UpgradeId::GoldGain));
    EXPECT_FALSE(GoldWallet::Amount().IsZero());
    EXPECT_LT(GoldWallet::Amount(), result.EarnedGold());  // the rest of the earnings bought the levels
    // The wallet started empty, so what is left plus what was spent must equal what was earned,
    // with nothing lost between the replay and the write.
    EXPECT_TRUE((GoldWallet::Amount() + result.SpentGold()).Equals(result.EarnedGold()));
    // One write of the wallet and one of the levels, and no stage event.
    EXPECT_EQ(journal_, (std::vector<std::string>{"Gold", "Upgrades.Changed"}));
}

// Nine hours are cut to eight, and the wallet can pay for any level, so the level cap alone stops
// the buying.
TEST_F(OfflineProgressComputeTest, TheLargestGoldAndNineHoursAwayBuyEveryLevelUpToTheCapAndNoFurther) {
    constexpr int Cap = OfflineUpgradeSimulator::LevelCap;
    const BigNumber largest(1, 2147483647);
    GoldWallet::Set(largest, "test");
    const OfflineProgressResult result = OfflineProgress::Compute(Now - 9 * 3600, Now);

    EXPECT_TRUE(result.HasProgress());
    EXPECT_EQ(result.AwaySeconds(), EightHours);
    EXPECT_EQ(OfflineSnapshot::Current(), (OfflineSnapshot{1, Cap, Cap, Cap}));
    EXPECT_EQ(result.AfterAttackLevel(), Cap);
    EXPECT_EQ(result.AfterSpeedLevel(), Cap);
    EXPECT_EQ(result.AfterGoldLevel(), Cap);
    // The levels cost far less than the wallet holds, and the capped levels still kill and earn.
    EXPECT_LT(result.SpentGold().Exponent(), largest.Exponent());
    EXPECT_FALSE(result.SpentGold().IsZero());
    EXPECT_FALSE(result.EarnedGold().IsZero());
    // The cost is so small beside the balance that the exponent does not change. Comparing the
    // whole amount would say little about the spending.
    EXPECT_EQ(GoldWallet::Amount().Exponent(), largest.Exponent());
}

// The walk ends at the target or at a failed stage, whichever comes first, counting failures from
// the current stage onwards. For target 40 from stage 12, a failure at 20 stops it at 20, while
// one at 5 is already behind and is ignored.
TEST_F(OfflineProgressComputeTest, CatchUpAdvancesToItsTargetButNeverPastAFailedStageAhead) {
    const struct {
        int target, failed;
        std::int32_t after;
    } cases[] = {
        {40, 0, 40},  {40, 20, 20}, {40, 5, 40},  // a failure behind the stage does not hold it back
        {40, 12, 12},                             // nor does one at the stage let it move
        {10, 0, 12},                              // a target behind the stage is no catch-up
        {0, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << ", failed " << c.failed);
        PutStage(12);
        PutCatchUpTarget(c.target);
        PutFailedStage(c.failed);
        // Setting up the stage may itself raise an event, so the journal is emptied just before
        // the call under test.
        journal_.clear();
        const OfflineProgressResult result = OfflineProgress::Compute(Now - EightHours, Now);
        EXPECT_EQ(result.AfterStage(), c.after);
        EXPECT_EQ(Stage::Current(), c.after);
        EXPECT_TRUE(result.StageCapped());
        const bool advanced = std::ranges::find(journal_, "Advanced 12->" + std::to_string(c.after)) != journal_.end();
        // One event covers the whole jump from 12 to the final stage, and none is raised when the
        // stage stays.
        EXPECT_EQ(advanced, c.after > 12);
        EXPECT_EQ(Stage::LastFailedStage(), c.failed);  // the failure record stays
    }
}

TEST_F(OfflineProgressComputeTest, AShortAbsenceStopsShortOfTheCap) {
    // Starting at stage 1, 24 clears lead to stage 25. The target of 40 is not reached, so time
    // was the limit and the result is not capped.
    PutStage(1);
    PutCatchUpTarget(40);
    // A stage takes 2.5 s and the next 1 s more: 60 s clear 24 stages.
    const OfflineProgressResult result = OfflineProgress::Compute(Now - 60, Now);
    EXPECT_EQ(result.AfterStage(), 25);
    EXPECT_FALSE(result.StageCapped());
}

TEST_F(OfflineProgressComputeTest, ALockedAccountOrASideModeWritesNothing) {
    PutStage(12);
    const OfflineSnapshot before = OfflineSnapshot::Current();
    {
        // The hold lasts until the end of this block. The calls after it run with the account
        // free, so the eligibility flag alone decides them.
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
        ExpectNothingWritten(OfflineProgress::ComputeAndApply(Now - EightHours, Now), before);
    }

    OfflineProgressSessionEligibility::Record(false);
    const OfflineProgressResult result = OfflineProgress::ComputeAndApply(Now - EightHours, Now);
    ExpectNothingWritten(result, before);
    // The save is at stage 12, so a 1 here shows that the refused result carries no data from the
    // save. It also replaces the stored last result.
    EXPECT_EQ(result.BeforeStage(), 1);  // all zero, as the popup reads it
    EXPECT_EQ(OfflineProgress::LastResult().BeforeStage(), 1);
    EXPECT_TRUE(journal_.empty());

    // The same call with the same times now succeeds, so the flag was the one thing that blocked
    // it.
    OfflineProgressSessionEligibility::Record(true);
    EXPECT_TRUE(OfflineProgress::ComputeAndApply(Now - EightHours, Now).HasProgress());
    EXPECT_EQ(OfflineProgress::LastResult().BeforeStage(), 12);
}

TEST_F(OfflineProgressComputeTest, AMissingBalanceAssetIsAnError) {
    assets_.Erase("Config/FeatureBalanceConfig");
    // Without this, a configuration already in the shared cache would hide the missing asset.
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(ErrorOf<GameDataError>([] { OfflineProgress::Compute(Now - EightHours, Now); }),
              "Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig.");
}

TEST_F(OfflineProgressComputeTest, TheEligibilityFlagSurvivesTheProcessAndReadsTrueWhenNeverWritten) {
    EXPECT_TRUE(OfflineProgress::WasIdleWhenBackgrounded());
    OfflineProgress::RecordBackgroundEligibility(false);
    // Clears the preferences held in memory, so the value can only come from the store. This fails
    // if recording the flag does not flush it, and a flag still in memory is lost when the system
    // ends the process.
    platform::Prefs::ResetStatics();  // a new process reads the flushed store
    EXPECT_FALSE(OfflineProgress::WasIdleWhenBackgrounded());
    OfflineProgress::RecordBackgroundEligibility(true);
    platform::Prefs::ResetStatics();
    EXPECT_TRUE(OfflineProgress::WasIdleWhenBackgrounded());
}

TEST_F(OfflineProgressComputeTest, NotifyResumedStoresAndAnnouncesTheResult) {
    PutStage(12);
    const OfflineProgressResult result = OfflineProgress::Compute(Now - EightHours, Now);
    std::vector<std::int64_t> announced;
    OfflineProgress::Resumed().Add([&](const OfflineProgressResult& r) { announced.push_back(r.AwaySeconds()); });
    // Stores the given result and passes it on to listeners without computing anything again, so
    // both must show the eight hours from above.
    OfflineProgress::NotifyResumed(result);
    EXPECT_EQ(announced, std::vector<std::int64_t>{EightHours});
    EXPECT_EQ(OfflineProgress::LastResult().AwaySeconds(), EightHours);
}

}  // namespace
}  // namespace quorbit

/*
 * Checks the levels, costs, values and purchases of the ability upgrades. Each ability has a gold
 * level, bought with gold and cleared by a reset, and a training level, bought with points and
 * kept. The gold level sets the cost and the base value, and the training level scales that value.
 * Most tests write levels straight into the player data and read the results back, while the
 * purchase tests start from the wallets. The journal holds the change signals in order, so a
 * refused or ignored call shows up as an empty or unchanged journal.
 */
#include "progression/Upgrades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/currency/TrainingCurrency.h"
#include "core/data/GameDataRequirements.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "game/progression/EquipmentItemsTest.h"

namespace quorbit {
namespace {

// Turns a BigNumber into a double so that it can be compared with a tolerance. This suits the
// small numbers used here; a very large exponent would give infinity.
double ValueOf(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

class UpgradesTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        Record(Upgrades::Changed(), "Changed");
        // Keeps the ability and the level in the entry, so the journal shows which level the
        // listener was told and where the signal falls relative to Changed.
        Upgrades::GoldUpgraded().Add([this](UpgradeId id, int level) {
            journal_.push_back("GoldUpgraded " + Upgrades::Key(id) + " " + std::to_string(level));
        });
    }

    // Writes the stored level directly, with no payment and no signal. It also lets a test plant
    // values that a purchase could not reach, such as negative ones.
    static void SetGoldLevel(UpgradeId id, int level) {
        ProcessPlayerData().UpgradeLevels.Set(Upgrades::Key(id), level);
    }
    static void SetTrainingLevel(UpgradeId id, int level) {
        ProcessPlayerData().TrainingUpgradeLevels.Set(Upgrades::Key(id), level);
    }
    // Attack, Speed, GoldGain: the same order as the first three arguments of
    // ApplyOfflineGoldLevels.
    static std::vector<int> GoldLevels() {
        return {Upgrades::GoldLevel(UpgradeId::Attack), Upgrades::GoldLevel(UpgradeId::Speed),
                Upgrades::GoldLevel(UpgradeId::GoldGain)};
    }
};

TEST_F(UpgradesTest, CostsAndValuesFollowTheGoldLevel) {
    struct Case {
        int level;
        double cost, multiplier, attackPercent, speedValue;
    };
    // Cost and multiplier grow by a fixed factor per level: 25 * 1.37996 = 34.499 for level 1 and
    // 1.07795 to the 9th power = 1.965113 for level 9. Speed grows by a fixed step instead, so
    // level 9 gives 1 + 9 * 0.08 = 1.72.
    for (const Case& c :
         {Case{0, 25, 1, 100, 1}, Case{1, 34.499, 1.07795, 107.795, 1.08},
          Case{9, 453.668359, 1.965113, 196.511310, 1.72}, Case{10, 626.044189, 2.118294, 211.829367, 1.8}}) {
        SCOPED_TRACE(c.level);
        for (UpgradeId id : Upgrades::All()) SetGoldLevel(id, c.level);
        EXPECT_NEAR(ValueOf(Upgrades::GoldCost(UpgradeId::Attack)), c.cost, 1e-5);
        EXPECT_NEAR(ValueOf(Upgrades::GoldCost(UpgradeId::GoldGain)), c.cost, 1e-5);
        EXPECT_NEAR(ValueOf(Upgrades::BigValue(UpgradeId::Attack)), c.multiplier, 1e-6);
        EXPECT_NEAR(ValueOf(Upgrades::BigValue(UpgradeId::GoldGain)), c.multiplier, 1e-6);
        EXPECT_NEAR(Upgrades::DisplayValueAtGoldLevel(UpgradeId::Attack, c.level), c.attackPercent, 1e-3);
        EXPECT_NEAR(Upgrades::Value(UpgradeId::Attack), c.multiplier, 1e-5);
        EXPECT_NEAR(Upgrades::Value(UpgradeId::Speed), c.speedValue, 1e-6);
        EXPECT_NEAR(ValueOf(Upgrades::BigValue(UpgradeId::Speed)), c.speedValue, 1e-6);
        // No gold was added in this test, so CanBuyGold does not tell whether the player can
        // afford the level.
        EXPECT_TRUE(Upgrades::CanBuyGold(UpgradeId::Speed));
        EXPECT_FLOAT_EQ(Upgrades::CritChance(), 0);
        EXPECT_FLOAT_EQ(Upgrades::CritMultiplier(), 125);
    }
}

TEST_F(UpgradesTest, TrainingLevelsScaleTheValuesAndCostPoints) {
    struct Case {
        int level;
        double cost, multiplier, attackBonus, speedBonus;
    };
    // The multiplier is 1.05 to the power of the level. The attack bonus is that growth cut down
    // to a whole percent: level 9 gives 1.551328, so 55.13 percent becomes 0.55, and level 10
    // gives 0.62. The speed bonus is a plain 0.05 per level.
    for (const Case& c : {Case{0, 3, 1, 0, 0}, Case{1, 9, 1.05, 0.05, 0.05}, Case{9, 119, 1.551328, 0.55, 0.45},
                          Case{10, 139, 1.628895, 0.62, 0.5}}) {
        SCOPED_TRACE(c.level);
        for (UpgradeId id : Upgrades::All()) SetTrainingLevel(id, c.level);
        EXPECT_EQ(ValueOf(Upgrades::TrainingCost(UpgradeId::Attack)), c.cost);
        EXPECT_NEAR(ValueOf(Upgrades::TrainingMultiplier(UpgradeId::GoldGain)), c.multiplier, 1e-6);
        EXPECT_NEAR(Upgrades::TrainingBonus(UpgradeId::Attack), c.attackBonus, 1e-6);
        EXPECT_NEAR(Upgrades::TrainingBonus(UpgradeId::Speed), c.speedBonus, 1e-6);
        EXPECT_NEAR(ValueOf(Upgrades::TrainingBonusPercent(UpgradeId::Speed, 0)), 100 * c.speedBonus, 1e-4);
        // The gold multiplier grows exactly; the float value carries the floored percent.
        EXPECT_NEAR(ValueOf(Upgrades::BigValueAtGoldLevel(UpgradeId::Attack, 1)), 1.07795 * c.multiplier, 1e-5);
        EXPECT_NEAR(Upgrades::ValueAtGoldLevel(UpgradeId::Speed, 1), 1.08 * (1 + c.speedBonus), 1e-5);
        EXPECT_NEAR(Upgrades::ValueAtGoldLevel(UpgradeId::Attack, 0), 1 + c.attackBonus, 1e-5);
    }
    // The loop leaves all three abilities at training level 10, and the checks below start from
    // there.
    EXPECT_EQ(Upgrades::TotalTrainingUpgradeCount(), 30);
    // The second argument is an offset from the current level, so this is level 11. The percent is
    // not cut down here: about 71.03.
    EXPECT_NEAR(ValueOf(Upgrades::TrainingBonusPercent(UpgradeId::Attack, 1)), 100 * (std::pow(1.05, 11) - 1), 1e-3);
    // 10 - 20 lies below level zero, which counts as no bonus.
    EXPECT_EQ(ValueOf(Upgrades::TrainingBonusPercent(UpgradeId::Speed, -20)), 0);
    EXPECT_NEAR(Upgrades::TrainingBonusNext(UpgradeId::Speed), 0.55, 1e-6);
}

TEST_F(UpgradesTest, IdsOutsideTheTableHaveNoValueAndNoStoredLevel) {
    // A number that is not one of the abilities. Its key is just the number, its value is an error
    // rather than a silent default, and its training multiplier is a neutral 1.
    const auto two = static_cast<UpgradeId>(2);
    EXPECT_EQ(Upgrades::Key(two), "2");
    EXPECT_FALSE(Upgrades::CanBuyGold(two));
    EXPECT_EQ(ErrorOf<GameDataError>([two] { Upgrades::Value(two); }),
              "Upgrade_InGame level 0 has no positive 2 value.");
    EXPECT_EQ(ErrorOf<GameDataError>([] { Upgrades::RequireUpgradeRow(-1); }),
              "Missing required Upgrade_InGame row for level -1.");
    EXPECT_EQ(ValueOf(Upgrades::TrainingMultiplier(two)), 1);

    // More than enough points for a first level, so the refusal is down to the id. Neither the
    // points nor the stored levels may change.
    TrainingCurrency::Add(100);
    EXPECT_FALSE(Upgrades::TryBuyTraining(two));
    EXPECT_EQ(ValueOf(TrainingCurrency::Amount()), 100);
    EXPECT_EQ(ProcessPlayerData().TrainingUpgradeLevels.Count(), 0u);
}

TEST_F(UpgradesTest, AGoldPurchaseSpendsRaisesTheLevelThenReports) {
    GoldWallet::Add(100, "test");
    ASSERT_TRUE(Upgrades::TryBuyGold(UpgradeId::Speed));
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 75);
    EXPECT_EQ(GoldLevels(), (std::vector<int>{0, 1, 0}));
    // The signal for the single ability comes first and already carries the new level; the general
    // one follows.
    EXPECT_EQ(journal_, (std::vector<std::string>{"GoldUpgraded Speed 1", "Changed"}));

    ASSERT_TRUE(Upgrades::TryBuyGold(UpgradeId::Speed));  // 34.499
    // 75 - 34.499 leaves 40.501, which reads as 40 in whole gold.
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 40);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Speed), 2);
}

TEST_F(UpgradesTest, TwentyFiveGoldBuysTheFirstLevelAndLeavesNothing) {
    // Exactly the price: having just enough counts as enough, and the rest must be a true zero
    // with no rounding remainder.
    GoldWallet::Set(BigNumber::FromLong(25), "test");
    ASSERT_TRUE(Upgrades::TryBuyGold(UpgradeId::Attack));
    EXPECT_TRUE(GoldWallet::Amount().IsZero()) << GoldWallet::Amount().ToString();
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 1);
}

TEST_F(UpgradesTest, ARefusedGoldPurchaseChangesNothing) {
    struct Case {
        const char* name;
        UpgradeId id;
        std::int64_t gold;
        bool gateClosed;
    };
    // Each case has one reason to be refused: one gold short of 25, an unknown id with plenty of
    // gold, and a closed gate with plenty of gold.
    for (const Case& c :
         {Case{"short gold", UpgradeId::Attack, 24, false}, Case{"id 2", static_cast<UpgradeId>(2), 1000, false},
          Case{"gate closed", UpgradeId::Attack, 1000, true}}) {
        SCOPED_TRACE(c.name);
        GoldWallet::Set(BigNumber::FromLong(c.gold), "test");
        // Declared inside the loop so that the gate opens again at the end of each pass. It is
        // closed only after the wallet has been filled.
        std::optional<AccountRuntimeGate::Releaser> hold;
        if (c.gateClosed) hold.emplace(AccountRuntimeGate::Acquire("test"));
        journal_.clear();
        EXPECT_FALSE(Upgrades::TryBuyGold(c.id));
        EXPECT_EQ(GoldWallet::AmountLongClamped(), c.gold);
        EXPECT_EQ(GoldLevels(), (std::vector<int>{0, 0, 0}));
        // No entry may appear at all, not even one holding 0.
        EXPECT_EQ(ProcessPlayerData().UpgradeLevels.Count(), 0u);
        EXPECT_TRUE(journal_.empty());
    }
}

TEST_F(UpgradesTest, TheSimulatorKeepsItsOwnLevelsAndSpendsNothing) {
    SetGoldLevel(UpgradeId::Attack, 4);
    SimulatorRuntime::SetActive(true);
    // The stored level 4 is hidden while the simulator is active, because it counts its own levels
    // from 0.
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 0);

    // The wallet is empty, yet the purchase succeeds. It sends Changed but not GoldUpgraded.
    ASSERT_TRUE(Upgrades::TryBuyGold(UpgradeId::Attack));
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 1);
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});
    // Offline levels are ignored in the simulator, even with a bought count of 3.
    Upgrades::ApplyOfflineGoldLevels(9, 9, 9, 3);
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});

    // This clears only the simulator's levels; the stored 4 is back as soon as the simulator is
    // switched off.
    Upgrades::ResetGoldLevels();
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 0);
    SimulatorRuntime::SetActive(false);
    EXPECT_EQ(GoldLevels(), (std::vector<int>{4, 0, 0}));
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 0);
}

TEST_F(UpgradesTest, OfflineLevelsAreWrittenOnlyForABoughtCountAndNeverBelowZero) {
    // The last argument is the number of levels bought. At 0 the other three are ignored and no
    // signal is sent.
    Upgrades::ApplyOfflineGoldLevels(5, 3, 0, 0);
    EXPECT_EQ(GoldLevels(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(journal_.empty());

    Upgrades::ApplyOfflineGoldLevels(5, 3, 0, 1);
    EXPECT_EQ(GoldLevels(), (std::vector<int>{5, 3, 0}));
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});

    // The levels replace the stored ones rather than adding to them, so Speed goes from 3 to 1,
    // and -4 is stored as 0.
    Upgrades::ApplyOfflineGoldLevels(-4, 1, 1, 2);
    EXPECT_EQ(GoldLevels(), (std::vector<int>{0, 1, 1}));
}

TEST_F(UpgradesTest, AResetClearsTheGoldLevelsAndKeepsTraining) {
    SetGoldLevel(UpgradeId::Attack, 7);
    SetGoldLevel(UpgradeId::GoldGain, 2);
    SetTrainingLevel(UpgradeId::Speed, 3);
    Upgrades::ResetGoldLevels();
    EXPECT_EQ(GoldLevels(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Upgrades::TrainingLevel(UpgradeId::Speed), 3);
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});
}

TEST_F(UpgradesTest, ATrainingPurchaseSpendsPointsUnlessTheWalletRefuses) {
    TrainingCurrency::Add(10);
    ASSERT_TRUE(Upgrades::TryBuyTraining(UpgradeId::Attack));
    EXPECT_EQ(ValueOf(TrainingCurrency::Amount()), 7);
    EXPECT_EQ(Upgrades::TrainingLevel(UpgradeId::Attack), 1);
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});

    // The next Attack level costs 9 and only 7 points are left after the first purchase.
    EXPECT_FALSE(Upgrades::TryBuyTraining(UpgradeId::Attack));  // 9 points
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
        EXPECT_FALSE(Upgrades::TryBuyTraining(UpgradeId::Speed));  // 3 points, but the gate is closed
    }
    EXPECT_EQ(ValueOf(TrainingCurrency::Amount()), 7);
    EXPECT_EQ(Upgrades::TotalTrainingUpgradeCount(), 1);
    EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});
}

TEST_F(UpgradesTest, StoredLevelsBelowZeroReadAsZero) {
    // Negative stored levels count as zero, so the cost is the 25 gold of a first level and no
    // table row below zero is looked up.
    SetGoldLevel(UpgradeId::Attack, -3);
    SetTrainingLevel(UpgradeId::Attack, -3);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), 0);
    EXPECT_NEAR(ValueOf(Upgrades::GoldCost(UpgradeId::Attack)), 25, 1e-9);
    EXPECT_EQ(Upgrades::TrainingLevel(UpgradeId::Attack), 0);
}

TEST_F(UpgradesTest, ThreeGoldLevelsInAnyMixAreTheRequiredAbilityUpgrades) {
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        int attack, speed, gold;
        bool required;
    };
    // Only the sum counts, and it must not overflow: 2 + Max + Max is 4294967296, which would wrap
    // to 0 in 32 bits and look like no upgrades at all.
    for (const Case& c : {Case{0, 0, 0, false}, Case{2, 0, 0, false}, Case{0, 1, 1, false}, Case{1, 1, 1, true},
                          Case{0, 0, 3, true}, Case{2, Max, Max, true}}) {
        SCOPED_TRACE(testing::Message() << c.attack << " " << c.speed << " " << c.gold);
        SetGoldLevel(UpgradeId::Attack, c.attack);
        SetGoldLevel(UpgradeId::Speed, c.speed);
        SetGoldLevel(UpgradeId::GoldGain, c.gold);
        EXPECT_EQ(Upgrades::HasRequiredAbilityUpgrades(), c.required);
    }
}

TEST_F(UpgradesTest, TheLargestLevelCannotBeBought) {
    // There is no int above this one to store as the next level, so both kinds of purchase have to
    // stop here.
    SetGoldLevel(UpgradeId::Attack, std::numeric_limits<int>::max());
    SetTrainingLevel(UpgradeId::Attack, std::numeric_limits<int>::max());
    EXPECT_FALSE(Upgrades::CanBuyGold(UpgradeId::Attack));
    EXPECT_FALSE(Upgrades::TryBuyTraining(UpgradeId::Attack));
}

}  // namespace
}  // namespace quorbit

/*
 * Checks the automatic buying of gold upgrades. A saved switch takes effect only while the store
 * pack is owned, and each TryStep buys at most one level, choosing the lowest of Attack, Speed and
 * GoldGain. The tests set levels and gold directly, run steps, and read back the levels, the
 * remaining gold and the journal of saves.
 */
#include "progression/AutoUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/Upgrades.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

class AutoUpgradeTest : public testing_support::EquipmentItemsTest {
protected:
    // Tests begin without the pack and call this when they need it; ownership can then be
    // withdrawn through packOwned_, which is read at each query.
    void OwnPack() {
        StoreEntitlements::Install(
            {.isOwned = [this](std::string_view id) { return packOwned_ && id == AutoUpgrade::PackProductId; }});
    }
    static void SetLevels(int attack, int speed, int gold) {
        PlayerData::IntMap& levels = ProcessPlayerData().UpgradeLevels;
        levels.Set("Attack", attack);
        levels.Set("Speed", speed);
        levels.Set("GoldGain", gold);
    }
    static std::vector<int> Levels() {
        return {Upgrades::GoldLevel(UpgradeId::Attack), Upgrades::GoldLevel(UpgradeId::Speed),
                Upgrades::GoldLevel(UpgradeId::GoldGain)};
    }

    bool packOwned_ = true;
};

TEST_F(AutoUpgradeTest, TheSwitchNeedsThePackToTurnOn) {
    // Turning on without the pack is refused before anything is written, so no save follows.
    AutoUpgrade::SetEnabled(true);
    EXPECT_EQ(ProcessPlayerData().AutoUpgradeEnabled.Value(), 0);
    EXPECT_TRUE(journal_.empty());
    AutoUpgrade::Toggle();
    EXPECT_EQ(ProcessPlayerData().AutoUpgradeEnabled.Value(), 0);

    // A stored 1 without the pack still reads as disabled, yet switching off is allowed and saved.
    ProcessPlayerData().AutoUpgradeEnabled.SetValue(1);
    EXPECT_FALSE(AutoUpgrade::Enabled());
    AutoUpgrade::SetEnabled(false);
    EXPECT_EQ(ProcessPlayerData().AutoUpgradeEnabled.Value(), 0);
    EXPECT_EQ(journal_, std::vector<std::string>{"save"});

    OwnPack();
    AutoUpgrade::Toggle();
    EXPECT_TRUE(AutoUpgrade::Enabled());
    AutoUpgrade::Toggle();
    EXPECT_FALSE(AutoUpgrade::Enabled());
    // One save for switching off above and one for each of the two toggles.
    EXPECT_EQ(journal_.size(), 3u);
}

TEST_F(AutoUpgradeTest, AStepBuysTheLowestLevelFirstAndAttackFirstAmongEquals) {
    OwnPack();
    AutoUpgrade::SetEnabled(true);
    struct Case {
        std::vector<int> before, after;
    };
    // In {5, 3, 3} Speed and GoldGain tie at 3 and Speed is bought, so ties follow the order
    // Attack, Speed, GoldGain.
    for (const Case& c : {Case{{5, 3, 3}, {5, 4, 3}}, Case{{2, 2, 2}, {3, 2, 2}}, Case{{4, 4, 1}, {4, 4, 2}}}) {
        SetLevels(c.before[0], c.before[1], c.before[2]);
        // Refilled for each case, so that the level order and not the price decides the purchase.
        GoldWallet::Set(BigNumber::FromLong(1000), "test");
        EXPECT_TRUE(AutoUpgrade::TryStep());
        EXPECT_EQ(Levels(), c.after);
    }
}

TEST_F(AutoUpgradeTest, AStepNeverBuysAHigherLevelWhileALowerOneIsUnaffordable) {
    OwnPack();
    AutoUpgrade::SetEnabled(true);
    SetLevels(1, 0, 1);
    GoldWallet::Set(BigNumber::FromLong(30), "test");  // Speed's next level costs 25, the others 34.499
    EXPECT_TRUE(AutoUpgrade::TryStep());
    EXPECT_FALSE(AutoUpgrade::TryStep());  // all at 1 now, 5 gold left
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 1}));
    // Speed took 25 of the 30, and the refused step spent nothing.
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 5);
}

TEST_F(AutoUpgradeTest, AStepDoesNothingWhenDisabledOrThePackIsLost) {
    GoldWallet::Set(BigNumber::FromLong(1000), "test");
    EXPECT_FALSE(AutoUpgrade::TryStep());
    OwnPack();
    AutoUpgrade::SetEnabled(true);
    // The saved switch stays on here; losing the pack is enough to stop the steps.
    packOwned_ = false;
    EXPECT_FALSE(AutoUpgrade::TryStep());
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace quorbit

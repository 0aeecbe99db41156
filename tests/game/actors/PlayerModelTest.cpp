/*
 * Checks the player's stepping, move speed and attack power against tables and save data that the
 * tests fill in. Speed and power are worked out from that shared data when they are asked for, so
 * a test can equip something after building the player and see the effect at once. The base values
 * are 1.5 units per second and 30 power, and boosting triples both.
 */
#include "actors/PlayerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/rows/EngineRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// Multiplies the decimal mantissa by its power of ten, so 3 with exponent 1 becomes 30. It suits
// the small numbers used here; exponents beyond the range of a double would give infinity.
double Value(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

// No engines or skins unless a test equips them, so the cat runs at 1.5 units per second.
class PlayerModelTest : public testing_support::EquipmentItemsTest {
protected:
    // One engine whose move-speed bonus (percent) is the given one, equipped.
    void EquipEngine(int moveSpeedBonus) {
        // The bonus is added to a base of 100 percent, so 900 makes a multiplier of 10. The engine
        // has to be both owned and equipped below.
        SetTable<EngineRow>("Engine", "Name,Localize,Grade,GoldMultiplier,MoveSpeed\nSpark_D,engine_1,D,0," +
                                          std::to_string(moveSpeedBonus) + "\n");
        ProcessPlayerData().OwnedEngines.Add("1|0|0");
        ProcessPlayerData().EquippedEngines.Add("1");
    }
};

TEST_F(PlayerModelTest, MoveTowardsStepsAtMostTheSpeedAndStopsOnTheTarget) {
    struct Case {
        const char* name;
        Vector3 target;
        float dt;
        Vector3 expected;
    };
    // The speed is 1.5, so two seconds cover 3 units, from y 2 to 5. The near target is 0.5 away,
    // less than one second's step, and must not be overshot. The last row moves 1.5 along z alone.
    const Vector3 start{1, 2, 0};
    const Case cases[] = {
        {"no time passes", {5, 2, 0}, 0, start},
        {"the target is within the arrival distance", {1.0005f, 2, 0}, 1, start},
        {"a far target is approached by speed x dt", {1, 12, 0}, 2, {1, 5, 0}},
        {"a near target is reached exactly", {1.3f, 2.4f, 0}, 1, {1.3f, 2.4f, 0}},
        {"depth counts in the distance", {1, 2, 9}, 1, {1, 2, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerModel player(start);
        player.MoveTowards(c.target, c.dt);
        ExpectNear(player.Position, c.expected);
    }
}

TEST_F(PlayerModelTest, MoveSpeedComesFromTheEnginesAndTheBoostWithinTheClamp) {
    PlayerModel player({0, 0, 0});
    EXPECT_FLOAT_EQ(player.MoveSpeed(), 1.5f);
    player.Boosting = true;
    EXPECT_FLOAT_EQ(player.MoveSpeed(), 4.5f);

    EquipEngine(900);
    player.Boosting = false;
    // Unclamped, the speed would be 1.5 x 10 = 15.
    EXPECT_FLOAT_EQ(player.MoveSpeed(), 10) << "an engine multiplier of 10 is clamped, not 15";
}

TEST_F(PlayerModelTest, TheIdleCatchUpMovesAtEightWhateverTheEnginesAndBoostGive) {
    EXPECT_FLOAT_EQ(PlayerModel::MoveSpeed(true, 1, 1), 8);
    EXPECT_FLOAT_EQ(PlayerModel::MoveSpeed(true, 10, PlayerModel::BoostMultiplier), 8);
    // Even zero multipliers leave the catch-up speed alone, so it is a fixed value and not a
    // scaled one.
    EXPECT_FLOAT_EQ(PlayerModel::MoveSpeed(true, 0, 0), 8);
    // Without the catch-up the factors apply: 1.5 x 2 x 1 = 3.
    EXPECT_FLOAT_EQ(PlayerModel::MoveSpeed(false, 2, 1), 3);
}

TEST_F(PlayerModelTest, AttackPowerScalesThirtyByTheSkinsAndTheBoost) {
    PlayerModel player({0, 0, 0});
    EXPECT_DOUBLE_EQ(Value(player.AttackPower()), 30);

    // The skin's damage of 10 is a percentage, which gives 30 x 1.1 = 33 and, boosted, 33 x 3 =
    // 99. Owning the skin is enough here; the test never equips it.
    SetTable<SkinRow>("Skin",
                      "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\nTux,k,0,10,0,0,1,1\n");
    ProcessPlayerData().OwnedSkins.Add("Tux");
    EXPECT_NEAR(Value(player.AttackPower()), 33, 1e-4);
    player.Boosting = true;
    EXPECT_NEAR(Value(player.AttackPower()), 99, 1e-4);
}

}  // namespace
}  // namespace quorbit

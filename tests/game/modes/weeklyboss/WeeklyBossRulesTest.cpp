/*
 * Checks the rules that follow from the day of the week. A UTC moment is turned into a tower day,
 * and that day then selects the favoured weapon, the boss's movement, whether it rotates and the
 * entry token; the weapon in turn decides the damage per cell and in total. Those rules are plain
 * functions of their arguments. Finding the active tower also needs the server's clock, so its
 * test runs against a time backend.
 */
#include "modes/weeklyboss/WeeklyBossRules.h"

#include <gtest/gtest.h>

#include <chrono>

#include "online/ServerClock.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

using enum WeeklyBossTowerDay;

halvicorn::UtcTime At(std::chrono::sys_days day, std::chrono::seconds timeOfDay) {
    return halvicorn::UtcTime(day) + timeOfDay;
}

TEST(WeeklyBossRules, TheTowerDayIsTheUtcWeekdayFromMondayOneToSundaySeven) {
    using namespace std::chrono;
    struct Case {
        halvicorn::UtcTime moment;
        WeeklyBossTowerDay day;
    };
    // The cases sit on both sides of midnight, where the day must change. 23:00 on 31 December
    // 1969 is -3600 seconds: rounding down gives day -1, a Wednesday, while cutting towards zero
    // would give day 0, a Thursday.
    for (const Case& c : {
             Case{At(2026y / December / 21, 0s), Monday}, Case{At(2026y / December / 22, 12h), Tuesday},
             Case{At(2026y / December / 26, 23h + 59min + 59s), Saturday}, Case{At(2026y / December / 27, 0s), Sunday},
             Case{At(2026y / December / 27, 23h + 59min + 59s), Sunday}, Case{At(2026y / December / 28, 0s), Monday},
             Case{At(1969y / December / 31, 23h), Wednesday},  // before the epoch the day still rounds down
         }) {
        SCOPED_TRACE(static_cast<int>(c.day));
        EXPECT_EQ(WeeklyBossRules::TowerDay(c.moment), c.day);
    }
}

// Days 0 and 8 fall back to Projectile, FigureEight and no rotation instead of failing. The token
// is not corrected in this way: its number equals the day's, even for 0 and 8.
TEST(WeeklyBossRules, EachDayHasItsFavouredWeaponMovementRotationAndToken) {
    struct Case {
        int day;
        WeaponType weapon;
        WeeklyBossMovementPattern movement;
        bool rotates;
    };
    using enum WeeklyBossMovementPattern;
    for (const Case& c : {
             Case{1, WeaponType::Projectile, Reflect, true},
             Case{2, WeaponType::Spread, FigureEight, false},
             Case{3, WeaponType::Pierce, FigureEight, false},
             Case{4, WeaponType::Explode, FigureEight, false},
             Case{5, WeaponType::ThreeAttack, SplitHorizontal, false},
             Case{6, WeaponType::Missile, Reflect, true},
             Case{7, WeaponType::Laser, FigureEight, false},
             Case{0, WeaponType::Projectile, FigureEight, false},
             Case{8, WeaponType::Projectile, FigureEight, false},
         }) {
        SCOPED_TRACE(c.day);
        const auto day = static_cast<WeeklyBossTowerDay>(c.day);
        EXPECT_EQ(WeeklyBossRules::FavoredWeapon(day), c.weapon);
        EXPECT_EQ(WeeklyBossRules::Movement(day), c.movement);
        EXPECT_EQ(WeeklyBossRules::RotatesVisualOnly(day), c.rotates);
        EXPECT_EQ(static_cast<int>(WeeklyBossRules::EntryToken(day)), c.day);
    }
}

// The favoured weapon deals 1.2 times the base, so 100 becomes 120 a cell and 3 cells take 360.
// Missile gets nothing on Sunday but the full bonus on Saturday, its own day. Zero or negative
// cell counts give zero damage, never a negative amount.
TEST(WeeklyBossRules, OnlyTheDaysFavouredWeaponDealsTheBonusOnEveryCellHit) {
    const BigNumber base = BigNumber::FromLong(100);
    EXPECT_TRUE(WeeklyBossRules::PerCellDamage(base, WeaponType::Laser, Sunday).Equals(BigNumber::FromLong(120)));
    EXPECT_TRUE(WeeklyBossRules::PerCellDamage(base, WeaponType::Missile, Sunday).Equals(base));
    EXPECT_TRUE(WeeklyBossRules::PerCellDamage(base, WeaponType::Missile, Saturday).Equals(BigNumber::FromLong(120)));

    EXPECT_TRUE(WeeklyBossRules::TotalDamage(base, 3, WeaponType::Laser, Sunday).Equals(BigNumber::FromLong(360)));
    EXPECT_TRUE(WeeklyBossRules::TotalDamage(base, 3, WeaponType::Spread, Sunday).Equals(BigNumber::FromLong(300)));
    for (const int cells : {0, -2})
        EXPECT_TRUE(WeeklyBossRules::TotalDamage(base, cells, WeaponType::Laser, Sunday).IsZero());
    EXPECT_TRUE(WeeklyBossRules::TotalDamage(BigNumber::Zero, 3, WeaponType::Laser, Sunday).IsZero());
}

class WeeklyBossActiveTowerTest : public testing_support::TimeBackendTest {};

TEST_F(WeeklyBossActiveTowerTest, TheActiveTowerWaitsForTheServersTimeAndAsksForIt) {
    static_assert(ServerNow == 1766700000);  // Thursday 25 December 2025, 22:00 UTC
    // Starts at a real day so that the reset to 0 on failure shows.
    auto day = Sunday;
    EXPECT_FALSE(WeeklyBossRules::TryGetActiveTower(day));
    EXPECT_EQ(static_cast<int>(day), 0);

    // The failed call above is what asks for the time; frames then run until the answer is in. At
    // 22:00 UTC a zone two hours ahead already has Friday, so Thursday also shows that the UTC day
    // counts.
    ASSERT_TRUE(RunUntil([] { return ServerClock::IsSynchronized(); }));
    EXPECT_EQ(backend.RequestCount("/v1/time"), 1);
    EXPECT_TRUE(WeeklyBossRules::TryGetActiveTower(day));
    EXPECT_EQ(day, Thursday);
}

}  // namespace
}  // namespace quorbit

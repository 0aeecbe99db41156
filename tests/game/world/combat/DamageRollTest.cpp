/*
 * Pins down how damage is rolled: a base amount goes in with a chance and a multiplier, both in
 * percent, and an amount comes out with the kind of text to show. Whether a roll draws from the
 * generator is checked as well as its result. The stats behind the rolls are clamped, and a cache
 * holds them for a frame, so a changed stat shows up after the next Frame() or an Invalidate().
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "support/EngineTest.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/DamageRoll.h"

namespace quorbit {
namespace {

// Counts draws: a roll that needs none must leave the sequence where it was.
std::uint32_t NextRaw(engine::Random random) { return random.NextUInt32(); }

TEST(DamageRoll, ZeroAndAChanceOfZeroNeverDraw) {
    engine::Random random(7);
    // NextRaw takes its generator by value, so this looks at the next number without advancing
    // random.
    const std::uint32_t next = NextRaw(random);
    const DamageRoll zero = DamageRoll::Of(BigNumber::Zero, {100, 200}, random);
    EXPECT_TRUE(zero.Amount.IsZero());
    EXPECT_EQ(zero.Kind, DamageTextKind::Auto);
    for (const float chance : {0.0f, -5.0f}) {
        const DamageRoll roll = DamageRoll::Of(BigNumber::FromLong(40), {chance, 200}, random);
        EXPECT_TRUE(roll.Amount.Equals(BigNumber::FromLong(40)));
        EXPECT_EQ(roll.Kind, DamageTextKind::Auto);
    }
    EXPECT_EQ(NextRaw(random), next);
}

TEST(DamageRoll, CriticalsFollowTheChanceAndMultiplyTheBase) {
    struct Case {
        float chance;
        int minCriticals, maxCriticals;
    };
    // 2000 draws each; a chance of 100 misses only on a draw of exactly 100.
    const Case cases[] = {{100, 2000, 2000}, {50, 900, 1100}, {0.0001f, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        // Each case restarts from the same seed, so its count is the same on every run.
        engine::Random random(11);
        int criticals = 0;
        for (int i = 0; i < 2000; ++i) {
            const DamageRoll roll = DamageRoll::Of(BigNumber::FromLong(40), {c.chance, 250}, random);
            if (roll.Kind == DamageTextKind::Critical) {
                ++criticals;
                // 40 * 250 / 100 = 100.
                EXPECT_TRUE(roll.Amount.Equals(BigNumber::FromLong(100)));
            } else {
                EXPECT_TRUE(roll.Amount.Equals(BigNumber::FromLong(40)));
            }
        }
        EXPECT_GE(criticals, c.minCriticals);
        EXPECT_LE(criticals, c.maxCriticals);
    }
}

TEST(DamageRoll, ACriticalNeverDealsLessThanTheBase) {
    engine::Random random(3);
    // MultiplierOf raises 50 to 100, so the critical deals 40 * 100 / 100 = 40 and still counts as
    // a critical.
    const DamageRoll roll = DamageRoll::Of(BigNumber::FromLong(40), {100, CriticalStats::MultiplierOf(50)}, random);
    EXPECT_EQ(roll.Kind, DamageTextKind::Critical);
    EXPECT_TRUE(roll.Amount.Equals(BigNumber::FromLong(40)));
}

TEST(CriticalStats, SumsAreClamped) {
    EXPECT_EQ(CriticalStats::ChanceOf(-3), 0);
    EXPECT_EQ(CriticalStats::ChanceOf(42.5f), 42.5f);
    EXPECT_EQ(CriticalStats::ChanceOf(130), 100);
    EXPECT_EQ(CriticalStats::MultiplierOf(50), 100);
    EXPECT_EQ(CriticalStats::MultiplierOf(180), 180);
}

// Source stands in for the real stats and counts how often the cache asks for them. Its counters
// are static and outlive a test, so a test sets them before use.
class CriticalStatsCacheTest : public testing_support::EngineTest {
protected:
    static CriticalStats Source() {
        ++reads;
        return {chance, 150};
    }
    static inline int reads = 0;
    static inline float chance = 10;
};

TEST_F(CriticalStatsCacheTest, EveryRollOfAFrameUsesTheStatsReadFirstInIt) {
    reads = 0;
    chance = 10;
    CriticalStatsCache cache(&Source);
    Frame();
    EXPECT_EQ(cache.ForFrame().Chance, 10);
    chance = 90;  // bought between two rolls of the same frame
    EXPECT_EQ(cache.ForFrame().Chance, 10);
    EXPECT_EQ(reads, 1);
    Frame();
    EXPECT_EQ(cache.ForFrame().Chance, 90);
    EXPECT_EQ(reads, 2);
    // No Frame() follows, so the third read comes from the invalidation alone.
    cache.Invalidate();
    EXPECT_EQ(cache.ForFrame().Chance, 90);
    EXPECT_EQ(reads, 3);
}

class CombatDamageTest : public testing_support::EngineTest {};

TEST_F(CombatDamageTest, RollsTheBaseStatsOfTheUpgradesMedalsAndLaboratory) {
    // Nothing owned or researched yet: the level-0 upgrade row's chance of 0 and damage of 125.
    EXPECT_EQ(CombatDamage::CriticalChance(), 0);
    EXPECT_EQ(CombatDamage::CriticalMultiplier(), 125);
    // The chance is 0, so three frames of rolls must leave the shared generator at the same next
    // number.
    const std::uint32_t next = NextRaw(engine::Random::Shared());
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        const DamageRoll roll = CombatDamage::Roll(BigNumber::FromLong(12));
        EXPECT_EQ(roll.Kind, DamageTextKind::Auto);
        EXPECT_TRUE(CombatDamage::ApplyMultiplier(BigNumber::FromLong(12)).Equals(BigNumber::FromLong(12)));
    }
    EXPECT_EQ(NextRaw(engine::Random::Shared()), next);
    EXPECT_EQ(CombatDamage::Roll(BigNumber::Zero).Kind, DamageTextKind::Auto);
}

}  // namespace
}  // namespace quorbit

/*
 * Drives a TargetModel through damage, breaking and movement, checking its state together with the
 * order of the events it raises. Damage tests attach an EventLog before the first hit they check,
 * since it records only what is raised afterwards. Hits too small to change a huge hit point value
 * are held as pending damage until they count. Infinite mode is switched on SimulatorRuntime, not
 * on a target, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "support/EngineTest.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Records the target's events in the order they are raised.
struct EventLog {
    std::vector<std::string> entries;
    std::vector<BigNumber> amounts;

    // The handlers capture this, so the log must keep its address and outlive the target's last
    // event; a copy would leave them writing to the original.
    explicit EventLog(TargetModel& target) {
        target.Damaged.Add([this](TargetModel&, BigNumber amount, DamageTextKind kind) {
            entries.push_back(kind == DamageTextKind::Critical ? "critical" : "damaged");
            amounts.push_back(amount);
        });
        target.Broken.Add([this](TargetModel&) { entries.push_back("broken"); });
    }
};

class TargetModelTest : public testing_support::EngineTest {};

TEST_F(TargetModelTest, ConstructionReplacesZeroHitPointsAndNegativeRadii) {
    // Zero hit points are raised to one, so a single hit of one takes the ratio from 1 to 0 and
    // breaks the target. The radius of -2 reads as 0 from both getters.
    TargetModel target(BigNumber::Zero, {1, 2, 3}, BigNumber::FromLong(7), "gold", -2, 4, true);
    EXPECT_TRUE(target.MaxHp().Equals(BigNumber::One));
    EXPECT_TRUE(target.Hp().Equals(BigNumber::One));
    EXPECT_EQ(target.HitRadius(), 0);
    EXPECT_EQ(target.CombatHitRadius(), 0);
    EXPECT_EQ(target.AimPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(target.Index(), 4);
    EXPECT_TRUE(target.IsBoss());
    EXPECT_FALSE(target.UsesFixedOneDamage());
    EXPECT_FALSE(target.CombatCell().IsValid());
    EXPECT_FLOAT_EQ(target.HealthRatio(), 1);

    EventLog log(target);
    target.Damage(BigNumber::One);
    EXPECT_TRUE(target.IsBroken());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"damaged", "broken"}));
    EXPECT_FLOAT_EQ(target.HealthRatio(), 0);
}

TEST_F(TargetModelTest, HitsFollowTheDamageRule) {
    struct Case {
        const char* name;
        double hp;
        bool fixedOne;
        std::vector<double> hits;
        std::vector<std::string> events;
        double hpAfter;
    };
    // After the exact kill the hit of 5 raises nothing, as the target is already broken. With
    // fixed one damage the hits 1e9, 0.5 and 7 each take one point, so 3 goes to 2, 1 and 0, and
    // the break follows the third damaged event.
    const Case cases[] = {
        {"partial hit", 10, false, {4}, {"damaged"}, 6},
        {"exact kill then nothing", 10, false, {10, 5}, {"damaged", "broken"}, 0},
        {"overkill", 10, false, {25}, {"damaged", "broken"}, 0},
        {"zero hit is ignored", 10, false, {0}, {}, 10},
        {"fixed one breaks on the third hit", 3, true, {1e9, 0.5, 7}, {"damaged", "damaged", "damaged", "broken"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetModel target(BigNumber::FromDouble(c.hp), {});
        target.SetFixedOneDamage(c.fixedOne);
        EventLog log(target);
        for (double hit : c.hits) target.Damage(BigNumber::FromDouble(hit));
        EXPECT_EQ(log.entries, c.events);
        EXPECT_TRUE(target.Hp().Equals(BigNumber::FromDouble(c.hpAfter))) << target.Hp().ToString();
        if (c.fixedOne) {
            for (const BigNumber& amount : log.amounts) EXPECT_TRUE(amount.Equals(BigNumber::One));
        }
    }
}

TEST_F(TargetModelTest, HitsBelowThePrecisionOfHitPointsAccumulate) {
    TargetModel target(BigNumber::FromDouble(1e20), {});
    EventLog log(target);
    // Each hit of 1 vanishes when subtracted from 1e20, yet it raises its event and is added to
    // the pending damage, which reaches 1000.
    for (int i = 0; i < 1000; ++i) target.Damage(BigNumber::One);
    EXPECT_TRUE(target.Hp().Equals(BigNumber::FromDouble(1e20)));
    EXPECT_EQ(target.PendingDamage().ToLongClamped(), 1000);
    EXPECT_EQ(log.entries.size(), 1000u);

    target.Damage(BigNumber::FromDouble(1e20));
    EXPECT_TRUE(target.IsBroken());
    EXPECT_TRUE(target.PendingDamage().IsZero());
    EXPECT_EQ(log.entries.back(), "broken");
}

TEST_F(TargetModelTest, TheAccumulatedAmountIsTakenAtOnceWhenItShows) {
    // Against 1e20 an amount below 1e5 is lost in the subtraction; ten hits of 1e4 together are not.
    const BigNumber hp = BigNumber::FromDouble(1e20);
    TargetModel target(hp, {});
    // Nine hits leave 90000 pending and the hit points unchanged; the tenth makes 100000, which is
    // subtracted as one amount and empties the pending damage.
    for (int i = 0; i < 9; ++i) target.Damage(BigNumber::FromLong(10000));
    ASSERT_TRUE(target.Hp().Equals(hp));
    target.Damage(BigNumber::FromLong(10000));
    EXPECT_TRUE(target.Hp() < hp);
    EXPECT_EQ(target.Hp().CompareTo(hp - BigNumber::FromLong(100000)), 0);
    EXPECT_TRUE(target.PendingDamage().IsZero());
}

TEST_F(TargetModelTest, RollsKeepTheirKindAndInfiniteModeRestoresInsteadOfBreaking) {
    TargetModel target(BigNumber::FromLong(5), {});
    EventLog log(target);
    target.Damage(DamageRoll{BigNumber::FromLong(2), DamageTextKind::Critical});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"critical"}));

    // This stays set for the second target below, where the active simulator adds the other
    // condition for restoring: a hit of 100 then returns 5 hit points to 5.
    SimulatorRuntime::SetInfiniteMode(true);
    target.Damage(BigNumber::FromLong(100));  // infinite mode without an active simulator breaks as usual
    EXPECT_TRUE(target.IsBroken());

    TargetModel endless(BigNumber::FromLong(5), {});
    EventLog endlessLog(endless);
    SimulatorRuntime::SetActive(true);
    endless.Damage(BigNumber::FromLong(100));
    EXPECT_FALSE(endless.IsBroken());
    EXPECT_TRUE(endless.Hp().Equals(BigNumber::FromLong(5)));
    EXPECT_EQ(endlessLog.entries, (std::vector<std::string>{"damaged"}));
}

TEST_F(TargetModelTest, VisualPositionAndSweepMoveTheAimApartFromTheLogicalPosition) {
    TargetModel target(BigNumber::One, {1, 2, 3});
    // The visual position gives the aim its x and y while z stays the logical 3, so the 99 has no
    // effect. Until it is cleared, SetPosition does not move the aim.
    target.SetVisualPosition({5, 6, 99});
    EXPECT_EQ(target.AimPosition(), (engine::Vector3{5, 6, 3}));
    target.SetPosition({0, 0, 3});
    EXPECT_EQ(target.AimPosition(), (engine::Vector3{5, 6, 3}));
    target.ClearVisualPosition();
    EXPECT_EQ(target.AimPosition(), (engine::Vector3{0, 0, 3}));
    target.SetPosition({4, 4, 3});
    EXPECT_EQ(target.AimPosition(), (engine::Vector3{4, 4, 3}));

    TargetModel moving(BigNumber::One, {2, 2, 0});
    EXPECT_EQ(moving.CollisionPreviousPosition(), moving.AimPosition());
    // The argument is an offset: {2, 2, 0} moves to {3, 2, 0}, and the starting point is kept as
    // the previous collision position until a plain SetPosition ends the sweep.
    moving.MoveWithCollisionSweep({1, 0, 0});
    EXPECT_TRUE(moving.HasCollisionSweep());
    EXPECT_EQ(moving.CollisionPreviousPosition(), (engine::Vector3{2, 2, 0}));
    EXPECT_EQ(moving.AimPosition(), (engine::Vector3{3, 2, 0}));
    EXPECT_EQ(moving.Position(), (engine::Vector3{3, 2, 0}));
    moving.SetPosition({7, 7, 0});
    EXPECT_FALSE(moving.HasCollisionSweep());
    EXPECT_EQ(moving.CollisionPreviousPosition(), moving.AimPosition());
}

}  // namespace
}  // namespace quorbit

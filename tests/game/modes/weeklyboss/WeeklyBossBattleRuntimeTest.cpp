/*
 * Drives a weekly boss battle through hits, ticks, motion, field registration and disposal, and
 * checks the damage, state and clock it reports. Most tests go through a small harness that puts
 * the boss at the origin on unit cells and records state changes and damage events in order, so
 * whole sequences can be compared. A battle takes hits and time only between its start and its
 * end, which is why tests begin it before acting on it. Geometry is chosen so that expected cells
 * and amounts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Day = WeeklyBossTowerDay;
using State = WeeklyBossBattleState;

// With a base of 100 the expected amounts read as percentages: 120 is a hit with the favoured
// weapon's bonus, 100 one without it.
const BigNumber Base = BigNumber::FromLong(100);

// Rebuilds mantissa × 10^exponent as a double. The result can carry rounding, so compare it with a
// tolerance, not for equality.
double Value(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

// Multipliers are single precision: amounts match to a millionth.
void ExpectAmounts(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    // The size check has to stop the helper, because the loop below indexes both lists. It returns
    // from this helper only; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // The tolerance scales with the expected amount: 360 may be off by 0.00036. An expected 0
    // would leave no tolerance at all.
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], expected[i] * 1e-6) << what;
}

// Goes through the list version so that single amounts and event lists share one tolerance.
void ExpectAmount(const BigNumber& actual, double expected, const std::string& what) {
    ExpectAmounts({Value(actual)}, {expected}, what);
}

// The boss at the origin with unit cells: cell (c, r) of the footprint is centred at (c − 2, r − 2).
struct Battle {
    // The default million hit points outlast the hits these tests deal, so a battle ends early
    // only where a test passes fewer or strikes with far more. The floor is 3 and the last
    // argument is the target's hit radius.
    explicit Battle(Day day, double hp = 1e6) : runtime(day, 3, BigNumber::FromDouble(hp), {0, 0, 0}, {1, 1}, 0.45f) {
        runtime.StateChanged.Add([this](State state) { states.push_back(state); });
        // Listens on the target itself, so each entry is one damage event however many cells it
        // covers. That is how the tests tell one summed blow from several blows cell by cell.
        runtime.Target().Damaged.Add(
            [this](TargetModel&, BigNumber amount, DamageTextKind) { damageEvents.push_back(Value(amount)); });
    }

    WeeklyBossBattleRuntime runtime;
    std::vector<State> states;
    std::vector<double> damageEvents;
};

// Sunday's top row: cells (1, 4), (2, 4) and (3, 4), crossed from the left.
WeeklyBossHitResult HitSundaysTopRow(WeeklyBossBattleRuntime& runtime, WeaponType weapon, int maxHits = 0) {
    // Row 4 is centred at y = 4 − 2 = 2, so the segment runs along its middle and starts and ends
    // well outside the boss. A maxHits of 0 sets no limit.
    return runtime.HitSegment({-5, 2}, {5, 2}, 0.05f, Base, weapon, maxHits);
}

// Each day is tried with its favoured weapon, with another one, or both. A match gives 100 × 1.2 =
// 120 per cell, any other listed pair stays at 100.
TEST(WeeklyBossBattleRuntime, AppliesTheFavouredWeaponBonusPerCell) {
    struct Case {
        Day day;
        WeaponType weapon;
        double perCell;
    };
    for (const Case c : {Case{Day::Sunday, WeaponType::Laser, 120}, Case{Day::Sunday, WeaponType::Missile, 100},
                         Case{Day::Saturday, WeaponType::Missile, 120}, Case{Day::Monday, WeaponType::Projectile, 120},
                         Case{Day::Monday, WeaponType::Laser, 100}, Case{Day::Friday, WeaponType::ThreeAttack, 120},
                         Case{Day::Thursday, WeaponType::Spread, 100}}) {
        Battle battle(c.day);
        battle.runtime.Begin();
        // The count comes from the footprint catalogue, so this test checks the multiplication and
        // not the shape of each day's boss.
        const int cells = WeeklyBossFootprintCatalog::ExpectedCellCount(c.day);
        // A radius of 10 around the origin takes in the whole footprint, so the hit count must
        // equal the day's cell count.
        const WeeklyBossHitResult hit = battle.runtime.HitCircle({0, 0}, 10, Base, c.weapon);
        const std::string at = "day " + std::to_string(static_cast<int>(c.day));
        EXPECT_TRUE(hit.Applied()) << at;
        EXPECT_EQ(hit.CellHits, cells) << at;
        ExpectAmount(hit.DamagePerCell, c.perCell, at);
        ExpectAmount(hit.TotalDamage, c.perCell * cells, at);
        // Every cell in one damage event.
        ExpectAmounts(battle.damageEvents, {c.perCell * cells}, at);
    }
}

TEST(WeeklyBossBattleRuntime, ALaserAcrossThreeCellsDealsOneEventWorthThreeFavouredCells) {
    Battle battle(Day::Sunday);
    battle.runtime.Begin();
    const WeeklyBossHitResult hit = HitSundaysTopRow(battle.runtime, WeaponType::Laser);
    EXPECT_EQ(hit.CellHits, 3);
    ExpectAmount(hit.TotalDamage, 3 * 1.2 * 100, "total");
    ExpectAmounts(battle.damageEvents, {360}, "events");
    // Must stop the test on failure, since the first entry is read below.
    ASSERT_EQ(battle.runtime.LastHits().size(), 3u);
    for (const CombatHit& h : battle.runtime.LastHits()) EXPECT_EQ(h.Cell.y, 4);
    ASSERT_TRUE(battle.runtime.HasLastDamagePoint());
    // For a hit that lands as one event, the damage point is that of the first cell in the list,
    // the one the laser reaches first.
    EXPECT_EQ(battle.runtime.LastDamagePoint(), battle.runtime.LastHits()[0].Point);
    // Cell (1, 4) is centred at x = −1. A point left of that lies on the side the laser came from,
    // so it is the point of contact and not the cell's centre.
    EXPECT_LT(battle.runtime.LastDamagePoint().x, -1);
}

TEST(WeeklyBossBattleRuntime, MaxHitsLimitsTheCellsASegmentCounts) {
    Battle battle(Day::Sunday);
    battle.runtime.Begin();
    // Two of the three cells count, and the bonus still applies to both: 2 × 120 = 240, again in a
    // single event.
    const WeeklyBossHitResult hit = HitSundaysTopRow(battle.runtime, WeaponType::Laser, 2);
    EXPECT_EQ(hit.CellHits, 2);
    ExpectAmounts(battle.damageEvents, {240}, "events");
}

TEST(WeeklyBossBattleRuntime, APierceHitDamagesCellByCellAndStopsAtTheBreak) {
    // Down Sunday's middle column, five cells, four of them allowed.
    Battle healthy(Day::Sunday);
    healthy.runtime.Begin();
    // Pierce is not Sunday's favoured weapon, so each cell takes the plain 100. The limit of 4
    // leaves the fifth cell of the column untouched.
    const WeeklyBossHitResult all = healthy.runtime.HitSegment({0, 5}, {0, -5}, 0.05f, Base, WeaponType::Pierce, 4);
    EXPECT_EQ(all.CellHits, 4);
    ExpectAmount(all.TotalDamage, 400, "total");
    ExpectAmounts(healthy.damageEvents, {100, 100, 100, 100}, "events");
    // Pierce damage moves the point along with each blow, so it ends at the fourth cell, index 3,
    // where a laser would report the first.
    EXPECT_EQ(healthy.runtime.LastDamagePoint(), healthy.runtime.LastHits()[3].Point);

    // With 100 hit points the first cell's 100 already breaks the boss. The remaining cells must
    // then add neither events nor damage, although the limit would allow three more.
    Battle lastCell(Day::Sunday, 100);
    lastCell.runtime.Begin();
    const WeeklyBossHitResult one = lastCell.runtime.HitSegment({0, 5}, {0, -5}, 0.05f, Base, WeaponType::Pierce, 4);
    EXPECT_EQ(one.CellHits, 1);
    ExpectAmount(one.TotalDamage, 100, "total");
    EXPECT_EQ(lastCell.damageEvents.size(), 1u);
    EXPECT_EQ(lastCell.runtime.LastDamagePoint(), lastCell.runtime.LastHits()[0].Point);
    EXPECT_EQ(lastCell.runtime.State(), State::Cleared);
    // The ratio reaches exactly 1 once all hit points are gone.
    EXPECT_EQ(lastCell.runtime.DamageRatio(), 1);
}

TEST(WeeklyBossBattleRuntime, ACellRangeHitDealsPrimaryToTheNearestCellAndSplashAround) {
    // Multipliers are 1.8 for the nearest cell and 0.4 for its neighbours: 100 gives 180 and 40,
    // and the laser's Sunday bonus lifts these to 216 and 48. The limit counts the nearest cell
    // too, so 3 leaves two neighbours, while 0 lets all three in. A range of −1 still hits the
    // nearest cell but nothing around it.
    struct Case {
        WeaponType weapon;
        int rangeCells;
        int maxHits;
        std::vector<double> events;
    };
    // From Sunday's bottom-left cell (1, 0): its ring of one cell holds (2, 0), (1, 1) and (2, 1).
    for (const Case& c :
         {Case{WeaponType::Explode, 1, 3, {180, 40, 40}}, Case{WeaponType::Laser, 1, 3, {216, 48, 48}},
          Case{WeaponType::Explode, 1, 0, {180, 40, 40, 40}}, Case{WeaponType::Explode, -1, 0, {180}}}) {
        Battle battle(Day::Sunday);
        battle.runtime.Begin();
        // Sets a damage point first, so the check at the end can show that a cell range hit leaves
        // it alone. The events of this hit are cleared before the real one.
        battle.runtime.HitSegment({-5, 2}, {5, 2}, 0.05f, Base, WeaponType::Missile, 0);
        const Vector2 lastPoint = battle.runtime.LastDamagePoint();
        battle.damageEvents.clear();

        // The point (−1.2, −2.2) is closest to cell (1, 0), centred at (−1, −2).
        const WeeklyBossHitResult hit =
            battle.runtime.HitCellRange({-1.2f, -2.2f}, c.rangeCells, Base, c.weapon, c.maxHits, 1.8f, 0.4f);
        double total = 0;
        for (const double amount : c.events) total += amount;
        const std::string at = "range " + std::to_string(c.rangeCells) + " max " + std::to_string(c.maxHits);
        EXPECT_EQ(hit.CellHits, static_cast<int>(c.events.size())) << at;
        // With two different amounts in one hit, DamagePerCell reports the one for the nearest
        // cell, not an average.
        ExpectAmount(hit.DamagePerCell, c.events[0], at);
        ExpectAmount(hit.TotalDamage, total, at);
        ExpectAmounts(battle.damageEvents, c.events, at);
        // The hit list is replaced by the new hit, nearest cell first, even though the damage
        // point below stays with the earlier segment.
        EXPECT_EQ(battle.runtime.LastHits()[0].Cell, (MaskCell{1, 0})) << at;
        EXPECT_EQ(battle.runtime.LastDamagePoint(), lastPoint) << at;
    }
}

// Runs all four kinds of hit against a battle that has not begun, has ended in each possible way,
// or is given zero damage. Each must return an empty result, raise no event and leave the hit
// points as they were.
TEST(WeeklyBossBattleRuntime, HitsDealNothingOutsideARunningBattleOrWithoutDamage) {
    struct Case {
        const char* name;
        void (*prepare)(WeeklyBossBattleRuntime&);
        double damage;
    };
    const Case cases[] = {
        {"before Begin", [](WeeklyBossBattleRuntime&) {}, 100},
        {"timed out",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.Tick(130);
         },
         100},
        {"abandoned",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.Abandon();
         },
         100},
        {"cleared",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.HitCircle({0, 0}, 10, Base, WeaponType::Laser);
         },
         100},
        {"zero damage", [](WeeklyBossBattleRuntime& r) { r.Begin(); }, 0},
    };
    for (const Case& c : cases) {
        // Only 50 hit points, so the single hit of the "cleared" case is enough to break the boss.
        Battle battle(Day::Sunday, 50);
        c.prepare(battle.runtime);
        // Preparing the "cleared" case raises an event of its own, which must not count against
        // the hits under test.
        battle.damageEvents.clear();
        const BigNumber hpBefore = battle.runtime.Target().Hp();
        const BigNumber damage = BigNumber::FromDouble(c.damage);
        // Each of these shapes reaches the boss, so only the battle's state or the zero damage can
        // explain an empty result.
        const WeeklyBossHitResult results[] = {
            battle.runtime.HitSegment({-5, 2}, {5, 2}, 0.05f, damage, WeaponType::Laser, 0),
            battle.runtime.HitCircle({0, 0}, 10, damage, WeaponType::Projectile),
            battle.runtime.HitArea(Rect{-5, -5, 10, 10}, damage, WeaponType::Explode),
            battle.runtime.HitCellRange({0, 0}, 2, damage, WeaponType::Explode, 0, 1, 1)};
        for (const WeeklyBossHitResult& hit : results) {
            EXPECT_FALSE(hit.Applied()) << c.name;
            EXPECT_EQ(hit.CellHits, 0) << c.name;
            EXPECT_TRUE(hit.TotalDamage.IsZero()) << c.name;
        }
        EXPECT_TRUE(battle.damageEvents.empty()) << c.name;
        EXPECT_TRUE(battle.runtime.Target().Hp().Equals(hpBefore)) << c.name;
    }
    Battle running(Day::Sunday);
    running.runtime.Begin();
    // The opposite case: the battle runs and the damage is real, but the segment at y = 9 passes
    // above the boss. A miss must not set a damage point either.
    EXPECT_FALSE(running.runtime.HitSegment({-5, 9}, {5, 9}, 0.05f, Base, WeaponType::Laser, 0).Applied());
    EXPECT_FALSE(running.runtime.HasLastDamagePoint());
}

// Checks the order of transitions and that an ended battle stays ended: later calls to Begin, Tick
// or Abandon neither throw nor raise another event. Abandon also works before Begin, and then
// Begin can no longer start the battle.
TEST(WeeklyBossBattleRuntime, MovesThroughItsStatesOnceEach) {
    struct Case {
        const char* name;
        void (*drive)(WeeklyBossBattleRuntime&);
        std::vector<State> states;
    };
    const Case cases[] = {
        {"Begin twice",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.Begin();
         },
         {State::Running}},
        {"abandoned before the start",
         [](WeeklyBossBattleRuntime& r) {
             r.Abandon();
             r.Begin();
             r.Abandon();
         },
         {State::Abandoned}},
        {"abandoned while running",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.Abandon();
         },
         {State::Running, State::Abandoned}},
        {"timed out",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.Tick(200);
             r.Abandon();
             r.Begin();
         },
         {State::Running, State::TimedOut}},
        {"cleared",
         [](WeeklyBossBattleRuntime& r) {
             r.Begin();
             r.HitCircle({0, 0}, 10, BigNumber::FromDouble(1e9), WeaponType::Laser);
             r.Tick(200);
             r.Abandon();
         },
         {State::Running, State::Cleared}},
    };
    for (const Case& c : cases) {
        Battle battle(Day::Sunday);
        std::vector<State> seenInHandler;
        // Reads the state back from the runtime instead of using the event's argument, to catch an
        // event raised before the state is stored.
        battle.runtime.StateChanged.Add([&](State) { seenInHandler.push_back(battle.runtime.State()); });
        c.drive(battle.runtime);
        EXPECT_EQ(battle.states, c.states) << c.name;
        // State is already the new one when the handlers run.
        EXPECT_EQ(seenInHandler, c.states) << c.name;
        EXPECT_EQ(battle.runtime.State(), c.states.back()) << c.name;
    }
}

TEST(WeeklyBossBattleRuntime, TheClockRunsOnlyWhileRunningAndStopsAtTheLimit) {
    Battle battle(Day::Monday);
    // Time that passes before Begin is ignored, so the full 120 seconds remain.
    battle.runtime.Tick(5);
    EXPECT_EQ(battle.runtime.ElapsedSeconds(), 0);
    EXPECT_EQ(battle.runtime.RemainingSeconds(), 120);
    battle.runtime.Begin();
    battle.runtime.Tick(119);
    // Zero and negative steps change nothing; the −3 must not give time back.
    battle.runtime.Tick(0);
    battle.runtime.Tick(-3);
    EXPECT_EQ(battle.runtime.ElapsedSeconds(), 119);
    EXPECT_EQ(battle.runtime.RemainingSeconds(), 1);
    EXPECT_EQ(battle.runtime.State(), State::Running);
    // 119 + 2 would be 121, but the clock is held at the limit of 120, so the remaining time ends
    // at 0 and not below.
    battle.runtime.Tick(2);
    EXPECT_EQ(battle.runtime.State(), State::TimedOut);
    EXPECT_EQ(battle.runtime.ElapsedSeconds(), 120);
    EXPECT_EQ(battle.runtime.RemainingSeconds(), 0);
}

TEST(WeeklyBossBattleRuntime, ABreakBeatsATimeoutInTheSameFrame) {
    // Broken by a hit in the last second: the frame's tick past the limit leaves it cleared.
    Battle hit(Day::Sunday, 50);
    hit.runtime.Begin();
    // 119.5 has an exact single precision value, so the equality check on the clock below is
    // sound.
    hit.runtime.Tick(119.5f);
    hit.runtime.HitCircle({0, 0}, 10, Base, WeaponType::Missile);
    hit.runtime.Tick(1);
    EXPECT_EQ(hit.runtime.State(), State::Cleared);
    EXPECT_EQ(hit.runtime.ElapsedSeconds(), 119.5f);

    // Broken where the battle did not see it (before it began): the tick clears it and the clock stays.
    Battle unseen(Day::Sunday, 50);
    // Damages the target directly before Begin, so the battle is still Ready when the boss breaks
    // and does not change state for it.
    unseen.runtime.Target().Damage(BigNumber::FromLong(50));
    unseen.runtime.Begin();
    // 130 seconds would time the battle out, but the tick looks for a broken boss before it adds
    // time. The result is Cleared with an elapsed time of 0.
    unseen.runtime.Tick(130);
    EXPECT_EQ(unseen.states, (std::vector<State>{State::Running, State::Cleared}));
    EXPECT_EQ(unseen.runtime.ElapsedSeconds(), 0);
}

TEST(WeeklyBossBattleRuntime, FollowsTheMotionOnlyWhileRunning) {
    const Rect area{-4, -4, 8, 8};
    WeeklyBossMotionController motion(Day::Friday, {0, 0}, area, {1, 1}, 0.65f, {0.8f, -0.6f});
    Battle battle(Day::Friday);
    // Before Begin the tick must not advance the motion either, or the boss would start its battle
    // partway along its path.
    battle.runtime.Tick(1, motion);
    EXPECT_EQ(motion.Current().Center, (Vector3{0, 0, 0}));

    battle.runtime.Begin();
    battle.runtime.Tick(1, motion);
    // The first frame jumps: nothing to sweep from.
    const Vector3 first = motion.Current().Center;
    EXPECT_EQ(battle.runtime.Target().Position(), first);
    // Previous and current place are equal after the first frame. Otherwise a hit could land on
    // the stretch between the starting position and the first place the motion gives.
    EXPECT_EQ(battle.runtime.HitShape().PreviousCenter(), battle.runtime.HitShape().Center());
    EXPECT_EQ(battle.runtime.HitShape().PreviousWorldBounds(), battle.runtime.HitShape().WorldBounds());
    for (int i = 0; i < 3; ++i) {
        const MaskCell cell = battle.runtime.HitShape().Mask().Cells()[static_cast<std::size_t>(i)];
        // A part's centre is the boss's centre, plus its cell relative to the footprint's middle
        // cell (2, 2), plus the offset the motion gives that part.
        const Vector2 expected = first.XY() + Vector2{static_cast<float>(cell.x - 2), static_cast<float>(cell.y - 2)} +
                                 motion.Current().PartOffsets[static_cast<std::size_t>(i)];
        EXPECT_NEAR(battle.runtime.HitShape().CellCenter(i).x, expected.x, 1e-5f) << "part " << i;
        EXPECT_NEAR(battle.runtime.HitShape().CellCenter(i).y, expected.y, 1e-5f) << "part " << i;
    }

    battle.runtime.Tick(1, motion);
    // Later frames sweep from where the boss was.
    const Vector3 second = motion.Current().Center;
    EXPECT_EQ(battle.runtime.Target().AimPosition(), second);
    // The target and the hit shape keep separate previous positions, so both are checked against
    // the first frame's centre.
    EXPECT_EQ(battle.runtime.Target().CollisionPreviousPosition(), first);
    EXPECT_EQ(battle.runtime.HitShape().PreviousCenter(), first.XY());
    EXPECT_EQ(battle.runtime.HitShape().Center(), second.XY());
    EXPECT_NE(battle.runtime.HitShape().PreviousWorldBounds(), battle.runtime.HitShape().WorldBounds());

    // A frame without time moves nothing and counts nothing.
    battle.runtime.Tick(0, motion);
    EXPECT_EQ(battle.runtime.Target().AimPosition(), second);
    EXPECT_EQ(battle.runtime.ElapsedSeconds(), 2);

    // 2 + 200 seconds passes the limit. The battle ends without advancing the motion, so the boss
    // stays where the last counted frame left it.
    battle.runtime.Tick(200, motion);
    EXPECT_EQ(battle.runtime.State(), State::TimedOut);
    EXPECT_EQ(motion.Current().Center, second);
}

TEST(WeeklyBossBattleRuntime, RefusesTheMotionOfAnotherDay) {
    WeeklyBossMotionController monday(Day::Monday, {0, 0}, {-4, -4, 8, 8}, {1, 1}, 0.65f, {0.8f, -0.6f});
    Battle battle(Day::Sunday);
    battle.runtime.Begin();
    // Caught by hand because the text matters: it names both days. The clock check afterwards
    // shows that the refusal comes before any time is added.
    try {
        battle.runtime.Tick(1, monday);
        ADD_FAILURE() << "another day's motion accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Weekly boss motion day Monday does not match battle day Sunday.");
    }
    EXPECT_EQ(battle.runtime.ElapsedSeconds(), 0);
}

TEST(WeeklyBossBattleRuntime, AMoveSweepsTheHitShapeWhereATeleportJumps) {
    // Wednesday's single column passes x = 0 halfway through a move from −10 to +10.
    const auto hitsAtTheMiddle = [](bool sweep) {
        Battle battle(Day::Wednesday);
        battle.runtime.Begin();
        // Teleport puts the boss at x = −10 without a sweep, so only the second step decides
        // whether x = 0 is covered.
        battle.runtime.Teleport({-10, 0, 0});
        if (sweep)
            battle.runtime.MoveTo({10, 0, 0});
        else
            battle.runtime.Teleport({10, 0, 0});
        // The probe is a tiny segment at x = 0, while the boss itself now stands at x = 10. Only
        // the path left by MoveTo can be struck there.
        return battle.runtime.HitSegment({0, -0.1f}, {0, 0.1f}, 0.05f, Base, WeaponType::Projectile, 0).CellHits;
    };
    EXPECT_GE(hitsAtTheMiddle(true), 1);
    EXPECT_EQ(hitsAtTheMiddle(false), 0);
}

TEST(WeeklyBossBattleRuntime, RegistersTheBossWithItsHitShapeInAField) {
    Battle battle(Day::Thursday);
    TargetFieldCore field(2.5f);
    battle.runtime.Register(field, nullptr, true);
    ASSERT_EQ(field.Targets().size(), 1u);
    // Compares addresses: the field must hold the battle's own target, not a copy, or damage dealt
    // through the field would miss the battle.
    EXPECT_EQ(field.Targets()[0].get(), &battle.runtime.Target());
    EXPECT_TRUE(battle.runtime.Target().IsBoss());
    CombatHitShape* shape = nullptr;
    ASSERT_TRUE(field.TryGetHitShape(&battle.runtime.Target(), shape));
    EXPECT_EQ(shape, &battle.runtime.HitShape());
    EXPECT_EQ(field.Nearest({3, 3, 0}), &battle.runtime.Target());
}

TEST(WeeklyBossBattleRuntime, RefusesWorkOnceDisposedAndStopsListeningToTheBoss) {
    Battle battle(Day::Sunday, 50);
    battle.runtime.Begin();
    battle.runtime.Dispose();
    // A second Dispose must be harmless, unlike the other calls below, which must throw.
    battle.runtime.Dispose();
    TargetFieldCore field(2.5f);
    // The motion is for the battle's own day, so a day mismatch cannot be what makes the tick
    // throw.
    WeeklyBossMotionController motion(Day::Sunday, {0, 0}, {-4, -4, 8, 8}, {1, 1}, 0.65f, {0.8f, -0.6f});
    auto& r = battle.runtime;
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"Register", [&] { r.Register(field, nullptr, true); }},
        {"Begin", [&] { r.Begin(); }},
        {"Tick", [&] { r.Tick(1); }},
        {"Tick with motion", [&] { r.Tick(1, motion); }},
        {"Teleport", [&] { r.Teleport({}); }},
        {"MoveTo", [&] { r.MoveTo({}); }},
        {"HitSegment",
         [&] {
             r.HitSegment({}, {1, 1}, 1, Base, WeaponType::Laser, 0);
         }},
        {"HitCircle", [&] { r.HitCircle({}, 1, Base, WeaponType::Laser); }},
        {"HitArea", [&] { r.HitArea({}, Base, WeaponType::Laser); }},
        {"HitCellRange", [&] { r.HitCellRange({}, 1, Base, WeaponType::Laser, 0, 1, 1); }},
        {"Abandon", [&] { r.Abandon(); }}};
    for (const auto& [name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << " ran after Dispose";
        } catch (const std::logic_error& error) {
            // std::invalid_argument is a std::logic_error as well, so the type alone would not
            // prove the cause. The class name in the message does.
            EXPECT_NE(std::string(error.what()).find("WeeklyBossBattleRuntime"), std::string::npos) << name;
        }
    }
    // The target still takes damage after Dispose and 100 breaks its 50 hit points, but the battle
    // no longer listens and stays Running.
    battle.runtime.Target().Damage(Base);
    EXPECT_TRUE(battle.runtime.Target().IsBroken());
    EXPECT_EQ(battle.runtime.State(), State::Running);
    EXPECT_EQ(battle.states, std::vector<State>{State::Running});
}

// One bad argument at a time: floor 0, no hit points, a cell height of 0, and day 8 where days run
// from 1 to 7.
TEST(WeeklyBossBattleRuntime, RefusesABattleItCannotHold) {
    const BigNumber hp = BigNumber::FromLong(10);
    EXPECT_THROW(WeeklyBossBattleRuntime(Day::Monday, 0, hp, {}, {1, 1}, 0.45f), std::out_of_range);
    EXPECT_THROW(WeeklyBossBattleRuntime(Day::Monday, 1, BigNumber{}, {}, {1, 1}, 0.45f), std::invalid_argument);
    EXPECT_THROW(WeeklyBossBattleRuntime(Day::Monday, 1, hp, {}, {1, 0}, 0.45f), std::out_of_range);
    EXPECT_THROW(WeeklyBossBattleRuntime(static_cast<Day>(8), 1, hp, {}, {1, 1}, 0.45f), std::out_of_range);
    // The floor is checked before the hit points.
    try {
        // Both the floor and the hit points are bad here, so the exception that arrives shows
        // which is checked first. An std::invalid_argument would not be caught and would fail the
        // test.
        WeeklyBossBattleRuntime(Day::Monday, -2, BigNumber{}, {}, {1, 1}, 0.45f);
        ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "floor");
    }
    // A valid battle starts Ready and keeps what it was given; the hit shape is already centred on
    // the passed position before any tick.
    const WeeklyBossBattleRuntime fine(Day::Tuesday, 7, hp, {1, 2, 0}, {0.5f, 0.5f}, 0.45f);
    EXPECT_EQ(fine.Day(), Day::Tuesday);
    EXPECT_EQ(fine.Floor(), 7);
    EXPECT_EQ(fine.State(), State::Ready);
    EXPECT_EQ(fine.HitShape().PartCount(), 11);
    EXPECT_EQ(fine.HitShape().Center(), (Vector2{1, 2}));
    EXPECT_EQ(fine.Target().HitRadius(), 0.45f);
}

}  // namespace
}  // namespace quorbit

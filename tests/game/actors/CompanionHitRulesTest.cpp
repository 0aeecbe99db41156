/*
 * Checks which targets a companion's weapon damages, by how much and in what order, mostly by
 * calling the model's hit methods directly instead of letting it fire. Recording targets append to
 * one shared list, and the tests compare that list with what they expect. The last test replaces
 * the ordinary field with a fake multi-cell one, to which the model hands its hits while the
 * target's own health stays untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "actors/CompanionModel.h"
#include "core/data/rows/WeaponRow.h"
#include "game/actors/CompanionFixture.h"
#include "game/actors/MultiCellFieldFake.h"
#include "game/actors/ShotRecorder.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatTuning.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using T = WeaponType;

// One grade-B row of every type, each worth three hits.
constexpr const char* kThreeHitWeapons =
    "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,ExpectedHits\n"
    "Blaster,w,B,Projectile,100,1,1,1,0,0,3\n"
    "Fan,w,B,Spread,100,1,1,1,0,0,3\n"
    "Needle,w,B,Pierce,100,1,1,1,0,0,3\n"
    "Bomb,w,B,Explode,100,1,1,1,0,0,3\n"
    "Rocket,w,B,Missile,100,1,1,1,0,0,3\n"
    "Beam,w,B,Laser,100,1,1,1,0,0,3\n"
    "Chain,w,B,ThreeAttack,100,1,1,1,0,0,3\n";

// Targets that record every hit they take, in order.
class CompanionHitRulesTest : public CompanionFixture {
protected:
    // Damage that a test deals by hand goes through the same handler as a weapon's, so a test that
    // breaks a target first has to clear hits afterwards.
    TargetModel* AddTargetRecording(Vector3 position) {
        TargetModel* target = AddTarget(position, 1e6);
        target->Damaged.Add([this](TargetModel& hit, BigNumber amount, DamageTextKind) {
            hits.push_back({&hit, Value(amount)});
        });
        return target;
    }
    std::vector<TargetModel*> HitTargets() const {
        std::vector<TargetModel*> targets;
        for (const auto& [target, amount] : hits) targets.push_back(target);
        return targets;
    }

    // Raw pointers in the order the hits landed; tests that empty the field clear this list along
    // with it.
    std::vector<std::pair<TargetModel*, double>> hits;
};

using Hits = std::vector<std::pair<TargetModel*, double>>;

// The aimed target uses up the single hit, so a neighbour 0.9 away takes no splash. The amount is
// 100 times the missile's primary multiplier of 1.8.
TEST_F(CompanionHitRulesTest, AMissileWorthOneHitDamagesOnlyItsTarget) {
    TargetModel* primary = AddTargetRecording({0, 3, 0});
    AddTargetRecording({0.9f, 3, 0});
    Make(PlayerWeaponSetup(T::Missile))->ApplyMissileDamage(primary);
    EXPECT_EQ(hits, (Hits{{primary, 180}}));
}

TEST_F(CompanionHitRulesTest, AMissileSplashesTheNearestTargetsInReachUpToItsHits) {
    SetTable<WeaponRow>("Weapon", kThreeHitWeapons);
    TargetModel* primary = AddTargetRecording({0, 3, 0});
    TargetModel* farther = AddTargetRecording({0, 4.3f, 0});
    TargetModel* nearer = AddTargetRecording({-1, 3, 0});
    AddTargetRecording({4, 3, 0});  // out of reach
    const auto missile = Make(PlayerWeaponSetup(T::Missile));
    missile->ApplyMissileDamage(primary);
    EXPECT_EQ(hits, (Hits{{primary, 180}, {nearer, 40}, {farther, 40}}));

    // With the sole neighbour 4 away, the two spare hits are dropped; they do not fall back on the
    // primary.
    hits.clear();
    field.Clear();
    primary = AddTargetRecording({0, 3, 0});
    AddTargetRecording({4, 3, 0});
    missile->ApplyMissileDamage(primary);
    EXPECT_EQ(hits, (Hits{{primary, 180}}));
}

// Distance is measured from the previous target, which is itself left out: from {0, 3, 0} the
// others are 1 and 4 away, and just the first is near enough. Without a previous target the search
// starts at the shooter.
TEST_F(CompanionHitRulesTest, AMissileRetargetsTheNearestOtherTargetWithinAnAdjacentCell) {
    TargetModel* previous = AddTargetRecording({0, 3, 0});
    TargetModel* adjacent = AddTargetRecording({1, 3, 0});
    AddTargetRecording({0, 7, 0});
    const auto missile = Make(PlayerWeaponSetup(T::Missile));
    EXPECT_EQ(missile->FindMissileRetarget(previous), adjacent);
    adjacent->Damage(BigNumber::FromDouble(1e7));
    EXPECT_EQ(missile->FindMissileRetarget(previous), nullptr);  // the other one is too far
    EXPECT_EQ(missile->FindMissileRetarget(nullptr), nullptr);   // none near the shooter
}

// The path crosses both targets, and the first is passed in as already hit. Pierce and ThreeAttack
// pass over it and report the second; the other five types still report the first.
TEST_F(CompanionHitRulesTest, PiercingAndRicochetPathsSkipTheTargetTheyAlreadyHit) {
    TargetModel* first = AddTargetRecording({0, 2, 0});
    TargetModel* second = AddTargetRecording({0, 4, 0});
    for (const T type : {T::Projectile, T::Spread, T::Pierce, T::Explode, T::Missile, T::Laser, T::ThreeAttack}) {
        SCOPED_TRACE(EnumName(type));
        const auto model = Make(PlayerWeaponSetup(type));
        const bool skips = type == T::Pierce || type == T::ThreeAttack;
        TargetModel* hit = nullptr;
        Vector3 point;
        EXPECT_TRUE(model->TryProjectilePathHit({0, 0, 0}, {0, 6, 0}, 0.1f, first, hit, point));
        EXPECT_EQ(hit, skips ? second : first);
        // This tiny path reaches neither target. The variable still holds the target from the call
        // above, so the null check that follows proves that a miss resets the output.
        EXPECT_FALSE(model->TryProjectilePathHit({0, 0, 0}, {0, 0.00005f, 0}, 0.1f, nullptr, hit, point));
        EXPECT_EQ(hit, nullptr);
    }
}

// An explode hit at its target 3 units up, with targets 1.5 and 2.3 beside it.
struct ExplodeCase {
    const char* name;
    float cellStep;  // 0: no formation grid
    bool nearHit, farHit;
};

// Without a grid the burst reaches the target at 1.5 but not the one at 2.3; with cells 2 units
// apart, one cell each way takes in both. The grid is shared state outside the model, so each case
// resets it first.
TEST_F(CompanionHitRulesTest, AnExplodeHitBurstsOverOneCellOrElseItsAreaRadius) {
    constexpr ExplodeCase cases[] = {
        {"without cells, the area radius", 0, true, false},
        {"one cell of two units each way", 2, true, true},
    };
    for (const ExplodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        field.Clear();
        hits.clear();
        FormationCellGeometry::Reset();
        if (c.cellStep > 0) FormationCellGeometry::CaptureWorldGrid({0, 3}, 5, 5, c.cellStep);
        TargetModel* aimed = AddTargetRecording({0, 3, 0});
        TargetModel* near = AddTargetRecording({1.5f, 3, 0});
        TargetModel* far = AddTargetRecording({2.3f, 3, 0});
        Make(PlayerWeaponSetup(T::Explode))->ApplyProjectilePathDamage(aimed);
        std::vector<TargetModel*> expected{aimed};
        if (c.nearHit) expected.push_back(near);
        if (c.farHit) expected.push_back(far);
        EXPECT_THAT(HitTargets(), testing::UnorderedElementsAreArray(expected));
    }
}

// The live neighbour 0.5 away is there to catch a burst or splash that starts from the broken
// target anyway. A null target must do nothing either, even when an impact point comes with it.
TEST_F(CompanionHitRulesTest, ABrokenOrAbsentTargetTakesNothing) {
    TargetModel* broken = AddTargetRecording({0, 3, 0});
    AddTargetRecording({0.5f, 3, 0});
    broken->Damage(BigNumber::FromDouble(1e7));
    hits.clear();
    for (const T type : {T::Projectile, T::Explode, T::Missile}) {
        SCOPED_TRACE(EnumName(type));
        const auto model = Make(PlayerWeaponSetup(type));
        model->ApplyProjectilePathDamage(broken);
        model->ApplyProjectilePathDamageAt(broken, {0, 3, 0});
        model->ApplyMissileDamage(broken);
        model->ApplyProjectilePathDamage(nullptr);
        model->ApplyMissileDamage(nullptr, {0, 3, 0});
    }
    EXPECT_TRUE(hits.empty());
}

// The weapon is worth three hits, yet with two targets in the lane the line ends at the second
// instead of running on to its full length.
TEST_F(CompanionHitRulesTest, AStraightPierceLineEndsAtTheLastTargetItWillCross) {
    SetTable<WeaponRow>("Weapon", kThreeHitWeapons);
    CompanionModel::Setup setup = PlayerWeaponSetup(T::Pierce);
    setup.straightShooterMode = true;
    const auto pierce = Make(setup);
    // Nothing in the lane: the straight length, at least the lane's fallback.
    EXPECT_FLOAT_EQ(pierce->PierceVisualLength({0, 0, 0}, Vector3::Up(), 10), 32);
    EXPECT_FLOAT_EQ(pierce->PierceVisualLength({0, 0, 0}, Vector3::Up(), 40), 40);

    // The second target stands 0.2 off the line's axis, so the edge meets it slightly later than
    // it would head-on; the tolerance below leaves room for that.
    AddTarget({0, 3, 0});
    AddTarget({0.2f, 6, 0});
    // Where the line's edge first touches the second target.
    EXPECT_NEAR(pierce->PierceVisualLength({0, 0, 0}, Vector3::Up(), 10), 6 - 0.4f - pierce->PierceLineWidth(), 0.05f);

    const auto aimed = Make(PlayerWeaponSetup(T::Pierce));
    EXPECT_FLOAT_EQ(aimed->PierceVisualLength({0, 0, 0}, Vector3::Up(), 3),
                    CombatTuning::PierceLength(aimed->Range(), 3, 3));
}

// On this field the model does not pick victims itself. It passes the field a target, an impact
// point, the damage, a range in cells and a hit limit, and the test reads those back from the
// fake.
TEST_F(CompanionHitRulesTest, OnAMultiCellFieldHitsDamageCells) {
    MultiCellFieldFake multiCell;
    auto boss = std::make_shared<TargetModel>(BigNumber::FromDouble(1e6), Vector3{0, 5, 0}, BigNumber::Zero, "", 1.0f);
    multiCell.core.Add(boss, nullptr, true);
    multiCell.core.RebuildGrid();
    multiCell.liveTarget = boss.get();
    multiCell.aimPoint = {0.5f, 4, 0};

    CompanionModel::Setup setup = PlayerWeaponSetup(T::Projectile);
    setup.field = &multiCell;
    Make(setup)->ApplyProjectilePathDamageAt(boss.get(), {});  // no impact point: the cell nearest the shooter
    setup.weapon = Weapon(T::Missile);
    Make(setup)->ApplyMissileDamage(boss.get(), {1, 5, 0});
    ASSERT_EQ(multiCell.cellDamage.size(), 2u);
    const auto& shot = multiCell.cellDamage[0];
    EXPECT_EQ(shot.target, boss.get());
    ExpectNear(shot.impactPoint, multiCell.aimPoint);
    EXPECT_DOUBLE_EQ(Value(shot.damage), 100);
    EXPECT_EQ(shot.weaponType, T::Projectile);
    // Zero range cells and one hit confine the shot to the cell it struck. The missile below
    // reaches one cell further and carries the same 1.8 and 0.4 as on an ordinary field.
    EXPECT_EQ(std::tie(shot.rangeCells, shot.maxHits), std::make_tuple(0, 1));
    EXPECT_EQ(std::tie(shot.primaryMultiplier, shot.splashMultiplier), std::make_tuple(1.0f, 1.0f));
    const auto& missile = multiCell.cellDamage[1];
    ExpectNear(missile.impactPoint, {1, 5, 0});
    EXPECT_EQ(missile.weaponType, T::Missile);
    EXPECT_EQ(std::tie(missile.rangeCells, missile.maxHits), std::make_tuple(1, 1));
    EXPECT_EQ(std::tie(missile.primaryMultiplier, missile.splashMultiplier), std::make_tuple(1.8f, 0.4f));
    EXPECT_DOUBLE_EQ(Value(boss->Hp()), 1e6);  // the field damages the cells, not the model

    setup.weapon = Weapon(T::Pierce);
    const auto pierce = Make(setup);
    ShotRecorder recorder(*pierce);
    fieldTarget = boss.get();
    // Two half-second ticks add up to one attack interval, so exactly one shot is due. The
    // recorder catches it, and the segment damage comes from calling its callback by hand.
    for (int tick = 0; tick < 2; ++tick) pierce->Tick(0.5f, 0.5f * tick);
    ASSERT_EQ(recorder.shots.size(), 1u);
    ASSERT_TRUE(recorder.shots[0].shot.segmentImpact);
    recorder.shots[0].shot.segmentImpact({0, 0, 0}, {0, 8, 0}, 0.5f);
    ASSERT_EQ(multiCell.segmentDamage.size(), 1u);
    const auto& segment = multiCell.segmentDamage[0];
    EXPECT_EQ(segment.target, nullptr);  // a pierce has no live target: the field's own
    ExpectNear(segment.to, {0, 8, 0});
    EXPECT_DOUBLE_EQ(Value(segment.damage), 100);
    EXPECT_EQ(segment.weaponType, T::Pierce);
    EXPECT_EQ(segment.maxHits, 1);
}

}  // namespace
}  // namespace quorbit

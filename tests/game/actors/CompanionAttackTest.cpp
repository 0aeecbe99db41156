#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CompanionModel.h"
#include "actors/ShotVisual.h"
#include "core/data/rows/WeaponRow.h"
#include "field/combat/CombatTuning.h"
#include "game/actors/CompanionFixture.h"
#include "progression/Weapon.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using T = WeaponType;

constexpr float kLaneFallback = 32;  // the tuning's straight-shot length

// Shots raised by the models a test records, copied as they come.
class CompanionAttackTest : public CompanionFixture {
protected:
    void Record(CompanionModel& model) {
        model.Fired.Add([this](const ShotVisual& shot) { shots.push_back(shot); });
    }
    // The ticks (from 1) at which the model raised a shot.
    std::vector<int> FiringTicks(CompanionModel& model, float dt, int ticks) {
        std::vector<int> firing;
        for (int tick = 1; tick <= ticks; ++tick) {
            const std::size_t before = shots.size();
            time_ += dt;
            model.Tick(dt, time_);
            if (shots.size() > before) firing.push_back(tick);
        }
        return firing;
    }
    // A target with hit points no test exhausts, that records the hits it takes.
    TargetModel* AddTargetRecording(Vector3 position) {
        TargetModel* target = AddTarget(position, 1e6);
        target->Damaged.Add([this](TargetModel& hit, BigNumber amount, DamageTextKind) {
            damage.push_back({&hit, Value(amount)});
        });
        return target;
    }
    double DamageTo(const TargetModel* target) const {
        double total = 0;
        for (const auto& [hit, amount] : damage) total += hit == target ? amount : 0;
        return total;
    }

    std::vector<ShotVisual> shots;
    std::vector<std::pair<TargetModel*, double>> damage;
    float time_ = 0;
};

struct IntervalCase {
    const char* name;
    float dt;
    std::vector<int> firingTicks;
};

TEST_F(CompanionAttackTest, TheTimerFiresOnReachingTheIntervalAndRestartsFromZero) {
    SetTable<WeaponRow>("Weapon",
                        "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,"
                        "ExpectedHits\nQuick,w,B,Projectile,100,0.5,1,1,0,0,0\n");
    const IntervalCase cases[] = {
        {"exactly on the interval", 0.25f, {2, 4, 6}},
        // 0.8 overshoots by 0.3; carried over, the second shot would come a tick early.
        {"overshooting it", 0.4f, {2, 4, 6}},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        shots.clear();
        fieldTarget = AddTarget({0, 3, 0}, 1e6);
        const auto model = Make(PlayerWeaponSetup());
        Record(*model);
        EXPECT_EQ(FiringTicks(*model, c.dt, 6), c.firingTicks);
    }
}

TEST_F(CompanionAttackTest, ALaserHoldsItsAimAndFiresNothingWhileItsSequenceRuns) {
    fieldTarget = AddTarget({1, 3, 0}, 1e6);
    const auto laser = Make(PlayerWeaponSetup(T::Laser));
    Record(*laser);
    // 1 s between shots, a 0.52 s sequence: held through ticks 5 to 7, the timer counts again from tick 8.
    EXPECT_EQ(FiringTicks(*laser, 0.25f, 4), std::vector<int>{4});
    const Vector3 locked = (fieldTarget->AimPosition() - laser->Position).Normalized();
    fieldTarget->SetPosition({-2, 3, 0});
    for (int tick = 5; tick <= 7; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_TRUE(FiringTicks(*laser, 0.25f, 1).empty());
        EXPECT_TRUE(laser->HasAttackAim);
        ExpectNear(laser->DebugTargetPosition, laser->Position + locked);
    }
    EXPECT_EQ(FiringTicks(*laser, 0.25f, 4), std::vector<int>{4});
}

TEST_F(CompanionAttackTest, InStraightModeOnlyThePlayersWeaponClosesAnEmptyLaneEveryInterval) {
    CompanionModel::Setup own = PlayerWeaponSetup();
    own.straightShooterMode = true;
    const auto weapon = Make(own);
    Record(*weapon);
    EXPECT_EQ(FiringTicks(*weapon, 0.25f, 12), (std::vector<int>{4, 8, 12}));
    ASSERT_EQ(shots.size(), 3u);
    ExpectNear(shots[0].target, shots[0].origin + Vector3::Up() * kLaneFallback);
    EXPECT_EQ(shots[0].liveTarget, nullptr);
    EXPECT_FLOAT_EQ(shots[0].lineLength, kLaneFallback);

    shots.clear();
    CompanionModel::Setup cat = CompanionSetup({1, 0, 0});
    cat.straightShooterMode = true;
    const auto companion = Make(cat);
    Record(*companion);
    EXPECT_TRUE(FiringTicks(*companion, 0.25f, 12).empty());
    // Its timer ran on, so the cue of the player's shot fires it at once.
    TargetModel* cue = AddTarget({20, 20, 0});
    EXPECT_TRUE(companion->TryAssistStraightShot(cue));
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(companion->TryAssistStraightShot(cue));  // its timer restarted
}

TEST_F(CompanionAttackTest, AnAssistIntoAnEmptyLaneIsForTheProjectileAndSpreadOnly) {
    TargetModel* cue = AddTarget({20, 40, 0});
    for (const T type : {T::Projectile, T::Spread, T::Pierce, T::Explode, T::Missile, T::Laser, T::ThreeAttack}) {
        SCOPED_TRACE(EnumName(type));
        shots.clear();
        CompanionModel::Setup cat = CompanionSetup({1, 0, 0}, type);
        cat.straightShooterMode = true;
        const auto companion = Make(cat);
        Record(*companion);
        FiringTicks(*companion, 0.5f, 2);
        const bool fires = type == T::Projectile || type == T::Spread;
        EXPECT_EQ(companion->TryAssistStraightShot(cue), fires);
        ASSERT_EQ(shots.size(), fires ? 1u : 0u);
        if (!fires) continue;
        const ShotVisual& shot = shots[0];
        // Up to the cue's height, at least the lane's length.
        ExpectNear(shot.target, companion->Position + Vector3::Up() * (40 - companion->Position.y));
        EXPECT_EQ(shot.liveTarget, nullptr);
        EXPECT_EQ(shot.targetField, &field);
        // A spread's miss is worth its three pellets and has no path to test.
        EXPECT_EQ(shot.expectedHits, type == T::Spread ? 3 : 1);
        EXPECT_EQ(static_cast<bool>(shot.pathHitResolver), type == T::Projectile);
        EXPECT_EQ(static_cast<bool>(shot.targetImpact), type == T::Projectile);
        EXPECT_EQ(static_cast<bool>(shot.pointTargetImpact), type == T::Projectile);
    }
}

// Which fields a shot at a live target fills, by the weapon type that fires it.
struct ProducerCase {
    T type;
    bool liveTarget, pathCallbacks, retarget, targetField, impact, beam, lineCollision;
};

TEST_F(CompanionAttackTest, EachAimedShotFillsItsProducersFields) {
    constexpr ProducerCase cases[] = {
        // type, live target, path callbacks, retarget, field, impact, beam, line collision
        {T::Projectile, true, true, false, true, false, false, true},
        {T::Explode, true, true, false, true, false, false, true},
        {T::Pierce, false, true, false, true, true, false, true},
        {T::Laser, true, false, false, true, false, true, true},
        {T::Missile, true, true, true, false, false, false, false},
    };
    fieldTarget = AddTarget({0, 3, 0}, 1e6);
    for (const ProducerCase& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        shots.clear();
        const auto model = Make(PlayerWeaponSetup(c.type));
        Record(*model);
        FiringTicks(*model, 0.5f, 2);
        ASSERT_EQ(shots.size(), 1u);
        const ShotVisual& shot = shots[0];
        EXPECT_EQ(shot.type, c.type);
        EXPECT_EQ(shot.grade, WeaponGrade::B);
        EXPECT_EQ(shot.color, Weapon::ShotColor(c.type));
        EXPECT_EQ(shot.expectedHits, 1);
        ExpectNear(shot.origin, model->Position);
        ExpectNear(shot.target, fieldTarget->AimPosition());
        EXPECT_EQ(shot.liveTarget, c.liveTarget ? fieldTarget : nullptr);
        EXPECT_EQ(static_cast<bool>(shot.pathHitResolver), c.pathCallbacks);
        EXPECT_EQ(static_cast<bool>(shot.targetImpact), c.pathCallbacks);
        EXPECT_EQ(static_cast<bool>(shot.pointTargetImpact), c.pathCallbacks);
        EXPECT_EQ(static_cast<bool>(shot.retarget), c.retarget);
        EXPECT_EQ(shot.targetField, c.targetField ? &field : nullptr);
        EXPECT_EQ(static_cast<bool>(shot.impact), c.impact);
        EXPECT_EQ(shot.chainDamage.IsZero(), !c.beam);
        EXPECT_EQ(shot.beamHalfWidth > 0, c.beam);
        EXPECT_FLOAT_EQ(shot.collisionRadius, c.lineCollision ? CombatTuning::LineWidth(c.type) : 0);
        EXPECT_FLOAT_EQ(shot.radius, model->ResolveAreaVisualRadius(fieldTarget));
        EXPECT_FALSE(shot.segmentImpact);  // not a multi-cell field
        EXPECT_EQ(shot.chainCount, 0);
    }
}

TEST_F(CompanionAttackTest, APierceLineReachesPastItsTarget) {
    fieldTarget = AddTarget({0, 3, 0}, 1e6);
    const auto pierce = Make(PlayerWeaponSetup(T::Pierce));
    Record(*pierce);
    FiringTicks(*pierce, 0.5f, 2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].lineLength, CombatTuning::PierceLength(pierce->Range(), 3, 1));
}

// What a shot at a target 3 units up lands at once when nothing is subscribed to Fired, with a second target
// halfway along the shot's line and a third 1.2 beside the aimed one.
struct ImmediateCase {
    T type;
    double aimed, between, beside;
};

TEST_F(CompanionAttackTest, WithoutAHandlerTheShotLandsAtOnce) {
    SetTable<WeaponRow>("Weapon",
                        "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,"
                        "ExpectedHits\nBlaster,w,B,Projectile,100,1,1,1,0,0,0\nNeedle,w,B,Pierce,100,1,1,1,0,0,2\n"
                        "Bomb,w,B,Explode,100,1,1,1,0,0,0\nRocket,w,B,Missile,100,1,1,1,0,0,0\n"
                        "Beam,w,B,Laser,100,1,1,1,0,0,0\n");
    constexpr ImmediateCase cases[] = {
        {T::Projectile, 0, 100, 0},  // the first target on its line
        {T::Pierce, 100, 100, 0},    // two hits along the line
        {T::Explode, 0, 100, 0},     // a burst where the shot meets the first target, out of the aimed one's reach
        {T::Missile, 180, 0, 0},     // over everything to its target; one expected hit leaves no splash
        {T::Laser, 100, 100, 100},   // three columns wide
    };
    for (const ImmediateCase& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        field.Clear();
        damage.clear();
        fieldTarget = AddTargetRecording({0, 3, 0});
        TargetModel* between = AddTargetRecording({0, 1.5f, 0});
        TargetModel* beside = AddTargetRecording({1.2f, 3, 0});
        const auto model = Make(PlayerWeaponSetup(c.type));
        FiringTicks(*model, 0.5f, 2);
        EXPECT_DOUBLE_EQ(DamageTo(fieldTarget), c.aimed);
        EXPECT_DOUBLE_EQ(DamageTo(between), c.between);
        EXPECT_DOUBLE_EQ(DamageTo(beside), c.beside);
    }
}

TEST_F(CompanionAttackTest, APayloadKeepsItsModelAndItsCallbacksLandAfterTheModelIsReleased) {
    fieldTarget = AddTargetRecording({0, 3, 0});
    for (const T type : {T::Projectile, T::Pierce}) {
        SCOPED_TRACE(EnumName(type));
        shots.clear();
        auto model = Make(PlayerWeaponSetup(type));
        Record(*model);
        FiringTicks(*model, 0.5f, 2);
        ASSERT_EQ(shots.size(), 1u);
        const std::weak_ptr<CompanionModel> watched = model;
        model.reset();  // a released or rebuilt loadout
        EXPECT_FALSE(watched.expired());

        const ShotVisual& shot = shots[0];
        TargetModel* hit = nullptr;
        Vector3 point;
        ASSERT_TRUE(shot.pathHitResolver(shot.origin, shot.target, shot.collisionRadius, nullptr, hit, point));
        EXPECT_EQ(hit, fieldTarget);
        damage.clear();
        shot.pointTargetImpact(*hit, point);
        EXPECT_DOUBLE_EQ(DamageTo(fieldTarget), 100);
        if (shot.impact) {
            damage.clear();
            shot.impact();
            EXPECT_DOUBLE_EQ(DamageTo(fieldTarget), 100);
        }
        shots.clear();
        EXPECT_TRUE(watched.expired());
    }
}

}  // namespace
}  // namespace quorbit

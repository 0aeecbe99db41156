#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/CompanionModel.h"
#include "actors/ShotVisual.h"
#include "core/data/rows/WeaponRow.h"
#include "game/actors/CompanionFixture.h"
#include "game/actors/ShotRecorder.h"
#include "progression/Weapon.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatTuning.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using T = WeaponType;

constexpr float kLaneFallback = 32;  // the tuning's straight-shot length

class CompanionAttackTest : public CompanionFixture {
protected:
    // Records the model's shots from now on, in place of the model recorded before.
    void Record(CompanionModel& model) { recorder_ = std::make_unique<ShotRecorder>(model); }
    std::vector<RecordedShot>& Shots() { return recorder_->shots; }
    // The ticks (from 1) at which the recorded model raised a shot.
    std::vector<int> FiringTicks(CompanionModel& model, float dt, int ticks) {
        std::vector<int> firing;
        for (int tick = 1; tick <= ticks; ++tick) {
            const std::size_t before = ShotCount();
            time_ += dt;
            model.Tick(dt, time_);
            if (ShotCount() > before) firing.push_back(tick);
        }
        return firing;
    }
    std::size_t ShotCount() const { return recorder_ ? recorder_->shots.size() : 0; }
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

    std::vector<std::pair<TargetModel*, double>> damage;
    float time_ = 0;

private:
    std::unique_ptr<ShotRecorder> recorder_;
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
    ASSERT_EQ(Shots().size(), 3u);
    ExpectNear(Shots()[0].shot.target, Shots()[0].shot.origin + Vector3::Up() * kLaneFallback);
    EXPECT_EQ(Shots()[0].shot.liveTarget, nullptr);
    EXPECT_FLOAT_EQ(Shots()[0].shot.lineLength, kLaneFallback);
    CompanionModel::Setup cat = CompanionSetup({1, 0, 0});
    cat.straightShooterMode = true;
    const auto companion = Make(cat);
    Record(*companion);
    EXPECT_TRUE(FiringTicks(*companion, 0.25f, 12).empty());
    // Its timer ran on, so the cue of the player's shot fires it at once.
    TargetModel* cue = AddTarget({20, 20, 0});
    EXPECT_TRUE(companion->TryAssistStraightShot(cue));
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_FALSE(companion->TryAssistStraightShot(cue));  // its timer restarted
}

// The player's straight shot at a target 4 up and dx aside, which its lane query sees either way.
struct StraightCase {
    T type;
    float dx;
    bool aimsAtTarget;  // else up the empty lane
    Vector3 target;
};

TEST_F(CompanionAttackTest, ThePlayersStraightShotRunsUpItsLaneOnlyAtAnAlignedTarget) {
    const float contact = 0.4f + 0.35f;  // the target's radius and the lane's width
    const StraightCase cases[] = {
        {T::Projectile, 0.1f, true, {0, 4 - std::sqrt(contact * contact - 0.01f), 0}},
        {T::Projectile, 0.3f, false, {0, kLaneFallback, 0}},
        {T::Missile, 0.1f, true, {0.1f, 4, 0}},  // a missile flies to its target
        {T::Missile, 0.3f, true, {0.3f, 4, 0}},  // and closes the lane at what it saw
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::to_string(c.dx));
        field.Clear();
        TargetModel* target = AddTarget({c.dx, 4, 0}, 1e6);
        CompanionModel::Setup own = PlayerWeaponSetup(c.type);
        own.straightShooterMode = true;
        const auto weapon = Make(own);
        Record(*weapon);
        FiringTicks(*weapon, 0.5f, 2);
        ASSERT_EQ(Shots().size(), 1u);
        const ShotVisual& shot = Shots()[0].shot;
        ExpectNear(shot.origin, {0, 0, 0});
        ExpectNear(shot.target, c.target, 1e-3f);
        EXPECT_EQ(shot.liveTarget, c.aimsAtTarget ? target : nullptr);
    }
}

TEST_F(CompanionAttackTest, AnAssistIntoAnEmptyLaneIsForTheProjectileAndSpreadOnly) {
    TargetModel* cue = AddTarget({20, 40, 0});
    for (const T type : {T::Projectile, T::Spread, T::Pierce, T::Explode, T::Missile, T::Laser, T::ThreeAttack}) {
        SCOPED_TRACE(EnumName(type));
        CompanionModel::Setup cat = CompanionSetup({1, 0, 0}, type);
        cat.straightShooterMode = true;
        const auto companion = Make(cat);
        Record(*companion);
        FiringTicks(*companion, 0.5f, 2);
        const bool fires = type == T::Projectile || type == T::Spread;
        EXPECT_EQ(companion->TryAssistStraightShot(cue), fires);
        ASSERT_EQ(Shots().size(), fires ? 1u : 0u);
        if (!fires) continue;
        const ShotVisual& shot = Shots()[0].shot;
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
        const auto model = Make(PlayerWeaponSetup(c.type));
        Record(*model);
        FiringTicks(*model, 0.5f, 2);
        ASSERT_EQ(Shots().size(), 1u);
        const ShotVisual& shot = Shots()[0].shot;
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
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0].shot.lineLength, CombatTuning::PierceLength(pierce->Range(), 3, 1));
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

// A companion's lane is wider than its shot's line, so its lane query meets the target before the line would.
TEST_F(CompanionAttackTest, WithoutAHandlerAStraightCompanionsShotLandsOnTheTargetInItsLane) {
    for (const T type : {T::Projectile, T::Explode}) {
        SCOPED_TRACE(EnumName(type));
        field.Clear();
        damage.clear();
        coordinator.Clear();  // the previous case's cat would push this one aside
        player = {-1, 0, 0};
        TargetModel* target = AddTargetRecording({0.25f, 3, 0});  // right above the companion's home spot
        CompanionModel::Setup cat = CompanionSetup({1, 0, 0}, type);
        cat.straightShooterMode = true;
        const auto companion = Make(cat);
        FiringTicks(*companion, 0.5f, 2);
        EXPECT_DOUBLE_EQ(DamageTo(target), 100);
    }
}

TEST_F(CompanionAttackTest, APayloadKeepsItsModelAndItsCallbacksLandAfterTheModelIsReleased) {
    fieldTarget = AddTargetRecording({0, 3, 0});
    for (const T type : {T::Projectile, T::Pierce}) {
        SCOPED_TRACE(EnumName(type));
        auto model = Make(PlayerWeaponSetup(type));
        Record(*model);
        FiringTicks(*model, 0.5f, 2);
        ASSERT_EQ(Shots().size(), 1u);
        const std::weak_ptr<CompanionModel> watched = model;
        model.reset();  // a released or rebuilt loadout
        EXPECT_FALSE(watched.expired());

        const ShotVisual& shot = Shots()[0].shot;
        TargetModel* hit = nullptr;
        Vector3 point;
        const Vector3 step = shot.target - shot.origin;
        ASSERT_TRUE(shot.pathHitResolver(shot.origin, step.Normalized(), step.Magnitude(), shot.collisionRadius,
                                         nullptr, hit, point));
        EXPECT_EQ(hit, fieldTarget);
        damage.clear();
        shot.pointTargetImpact(*hit, point);
        EXPECT_DOUBLE_EQ(DamageTo(fieldTarget), 100);
        if (shot.impact) {
            damage.clear();
            shot.impact();
            EXPECT_DOUBLE_EQ(DamageTo(fieldTarget), 100);
        }
        Shots().clear();
        EXPECT_TRUE(watched.expired());
    }
}

}  // namespace
}  // namespace quorbit

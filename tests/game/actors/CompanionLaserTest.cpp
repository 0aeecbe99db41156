/*
 * Checks the beam a laser fires: how wide it is, how long the aim stays locked on it, and where it
 * goes when there is no target. Each test builds a model, ticks it past its one-second interval
 * and reads either the recorded shot or the model's aim. The width depends on the target's cell,
 * the weapon row, the cell grid, the field and the viewport scale, so the width test sets these up
 * before it builds the model.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/rows/WeaponRow.h"
#include "game/actors/CompanionFixture.h"
#include "game/actors/ShotRecorder.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class CompanionLaserTest : public CompanionFixture {
protected:
    void SetUp() override {
        CompanionFixture::SetUp();
        // The shared rows are passed again in front of the new one, because the other tests here
        // still use the grade-B weapons.
        SetTable<WeaponRow>("Weapon", std::string(kCompanionWeapons) + "Lance,w,A,Laser,100,1,1,1,0.9,0,0\n");
    }
};

// The sources are tried in the order of the test's name. Where a radius or cell step decides, the
// visual width is three times the half width (0.9 gives 2.7); the three-cell fallback gives twice
// the half width plus 0.45 (2 gives 4.45).
TEST_F(CompanionLaserTest, TheBeamWidthComesFromTheTargetsCellTheAuthoredRadiusTheGridOrTheColumnsBeside) {
    // Defaults: a diagonal target is 0.9 wide and the three-cell half width 0.45 + 1.55.
    struct Case {
        const char* name;
        WeaponGrade grade;  // A has an explode radius of 0.9
        bool targetOnCell;
        bool grid;  // 5 columns 1.3 apart
        bool hasField;
        float zoom;         // the viewport scale
        bool columnBeside;  // a target 1.5 to the right of the beam's origin
        float halfWidth;
        float visualWidth;
    };
    const Case cases[] = {
        {"authored radius", WeaponGrade::A, false, false, true, 1, false, 0.9f, 2.7f},
        {"target's cell before the radius", WeaponGrade::A, true, true, true, 1, false, 1.3f, 3.9f},
        {"grid at the origin", WeaponGrade::B, false, true, true, 1, false, 1.3f, 3.9f},
        {"no field: scaled three-cell width", WeaponGrade::B, false, false, false, 0.5f, false, 1, 2.45f},
        {"nothing beside: unscaled three-cell width", WeaponGrade::B, false, false, true, 0.5f, false, 2, 4.45f},
        {"nearest column beside", WeaponGrade::B, false, false, true, 1, true, 1.55f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fieldTarget = AddTarget({0, 3});
        if (c.targetOnCell) fieldTarget->SetCombatCell({1, 2, 0, 5, 3});
        if (c.grid) FormationCellGeometry::CaptureWorldGrid({0, 3}, 5, 3, 1.3f);
        if (c.columnBeside) AddTarget({1.5f, 3});
        // The scale is the first size over the second, so a zoom of 0.5 passes 8 and 16. It must
        // be set before Make, since a model keeps the scale it was built with.
        CombatViewportScale::Configure(8, 8 / c.zoom);

        CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::Laser);
        setup.weapon.Grade = c.grade;
        if (!c.hasField) setup.field = nullptr;
        const auto laser = Make(setup);
        ShotRecorder recorder(*laser);
        laser->Tick(1, 0);

        ASSERT_EQ(recorder.shots.size(), 1u);
        EXPECT_NEAR(recorder.shots[0].shot.beamHalfWidth, c.halfWidth, 1e-4f);
        EXPECT_NEAR(recorder.shots[0].shot.beamVisualWidth, c.visualWidth, 1e-4f);
        // The grid and the scale live outside the fixture's models, so they would leak into the
        // next case if left set.
        field.Clear();
        FormationCellGeometry::Reset();
        CombatViewportScale::Reset();
    }
}

// The target at {3, 4} gives the unit direction {0.6, 0.8}. After 0.3 + 0.2 = 0.5 s the 0.52 s
// sequence is still running, so the laser ignores the target's move, while the blaster follows it.
// All ticks after the shot add up to 0.7 s, too little for a second one.
TEST_F(CompanionLaserTest, TheAimStaysOnTheFiredDirectionUntilTheSequenceHasPlayed) {
    fieldTarget = AddTarget({3, 4}, 1000);
    const auto laser = Make(PlayerWeaponSetup(WeaponType::Laser));
    const auto blaster = Make(PlayerWeaponSetup(WeaponType::Projectile));
    laser->Tick(1, 0);
    blaster->Tick(1, 0);

    fieldTarget->SetPosition({-2, 2});
    // The default sequence lasts 0.18 s to the release and 0.34 s of beam.
    for (const float dt : {0.3f, 0.2f}) {
        laser->Tick(dt, 1);
        ExpectNear(laser->DebugTargetPosition, laser->Position + Vector3{0.6f, 0.8f, 0});
        EXPECT_TRUE(laser->HasAttackAim);
    }
    laser->Tick(0.1f, 1);
    laser->Tick(0.1f, 1);
    ExpectNear(laser->DebugTargetPosition, {-2, 2, 0});

    blaster->Tick(0.1f, 1);
    ExpectNear(blaster->DebugTargetPosition, {-2, 2, 0});
}

// With no target set, straight mode still fires up the lane. The two weapons deliver damage
// differently: the laser carries 100 in the shot and has no path resolver, while the pierce
// carries zero and has a resolver to find its hits.
TEST_F(CompanionLaserTest, TheClosingBeamRunsTheFallbackLengthUpFromTheMuzzle) {
    struct Case {
        WeaponType type;
        bool pathHits;
        double beamDamage;
        float halfWidth;  // nothing beside: the three-cell width
    };
    for (const Case c : {Case{WeaponType::Laser, false, 100, 2}, Case{WeaponType::Pierce, true, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CompanionModel::Setup setup = PlayerWeaponSetup(c.type);
        setup.straightShooterMode = true;
        const auto model = Make(setup);
        ShotRecorder recorder(*model);
        model->Tick(1, 0);

        ASSERT_EQ(recorder.shots.size(), 1u);
        const ShotVisual& shot = recorder.shots[0].shot;
        ExpectNear(shot.origin, model->Position);
        ExpectNear(shot.target, model->Position + WeaponShotVisualGeometry::ActorOriginLocalOffset + Vector3{0, 32, 0});
        EXPECT_FLOAT_EQ(shot.lineLength, 32);
        EXPECT_EQ(shot.liveTarget, nullptr);
        EXPECT_EQ(static_cast<bool>(shot.pathHitResolver), c.pathHits);
        EXPECT_DOUBLE_EQ(Value(shot.chainDamage), c.beamDamage);
        EXPECT_NEAR(shot.beamHalfWidth, c.halfWidth, 1e-4f);
    }
}

}  // namespace
}  // namespace quorbit

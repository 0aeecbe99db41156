/*
 * Checks the values a companion model exposes before it fights: its starting place, range, modes,
 * attack power, attack interval and aim turn speed. Offsets, modes and the viewport scale are
 * settled when the model is built, whereas power and interval are worked out at each read from the
 * weapon row and the owned skins. The turn speed follows from the interval.
 */
#include "actors/CompanionModel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/actors/CompanionFixture.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatViewportScale.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using T = WeaponType;

class CompanionModelTest : public CompanionFixture {};

TEST_F(CompanionModelTest, ACompanionSpreadsItsHomeOffsetAndStartsThereBesideThePlayer) {
    player = {1, -2, 0};
    const auto companion = Make(CompanionSetup({-1, 0.5f, 0}));
    ExpectNear(companion->BaseOffset(), {-1.25f, 0.5f, 0});
    ExpectNear(companion->Position, {-0.25f, -1.5f, 0});
    ExpectNear(companion->DebugFireOrigin, companion->Position);
    ExpectNear(companion->DebugFireTarget, companion->Position + Vector3::Up());

    CompanionModel::Setup own = PlayerWeaponSetup();
    own.baseOffset = {-1, 0.5f, 0};
    ExpectNear(Make(own)->BaseOffset(), {-1, 0.5f, 0});  // the player's weapon keeps its offset

    CompanionModel::Setup unanchored = CompanionSetup({2, 1, 0});
    unanchored.anchor = {};
    ExpectNear(Make(unanchored)->Position, {2.5f, 1, 0});
}

TEST_F(CompanionModelTest, TheWeaponsValuesAndModesAreFixedAtConstruction) {
    CombatViewportScale::Configure(4, 8);
    CompanionModel::Setup setup = CompanionSetup({1, 0, 0}, T::Laser);
    setup.straightShooterMode = true;
    setup.omnidirectionalTargetingMode = true;
    const auto laser = Make(setup);
    // Resetting the scale before the reads shows that the laser kept its 4 / 8 = 0.5 from
    // construction; the plain model built afterwards gets 1.
    CombatViewportScale::Reset();

    EXPECT_EQ(laser->Type(), T::Laser);
    EXPECT_EQ(laser->Grade(), WeaponGrade::B);
    EXPECT_FLOAT_EQ(laser->Range(), 5.4f);
    EXPECT_FLOAT_EQ(laser->ViewportVisualScale(), 0.5f);
    EXPECT_TRUE(laser->IsStraightShooterMode());
    EXPECT_TRUE(laser->UsesStableMuzzleOrigin());
    EXPECT_DOUBLE_EQ(Value(laser->AttackPowerValue()), 100);
    EXPECT_FLOAT_EQ(laser->AttackInterval(), 1);

    const auto plain = Make(PlayerWeaponSetup());
    EXPECT_FALSE(plain->IsStraightShooterMode());
    EXPECT_FALSE(plain->UsesStableMuzzleOrigin());
    EXPECT_FLOAT_EQ(plain->ViewportVisualScale(), 1);
}

// No row exists for this grade, so the model falls back to zero power and a one-second interval
// instead of failing.
TEST_F(CompanionModelTest, AWeaponWithoutARowHitsForNothingOnceASecond) {
    CompanionModel::Setup setup = PlayerWeaponSetup();
    setup.weapon = Weapon(T::Missile, WeaponGrade::ZZZ);
    const auto missile = Make(setup);
    EXPECT_TRUE(missile->AttackPowerValue().IsZero());
    EXPECT_FLOAT_EQ(missile->AttackInterval(), 1);
    EXPECT_FLOAT_EQ(missile->Range(), 5.4f);
}

// Two floors apply: the row's own minimum lifts 0.2 to 0.3, and a general one lifts 0.02 to 0.05.
// The turn speed runs linearly from 360 at 1.2 s to 1080 at 0.12 s and is clamped outside that
// span. For 0.66 s it is 360 + 720 x (1.2 - 0.66) / 1.08 = 720.
TEST_F(CompanionModelTest, TheIntervalHasFloorsAndSetsTheAimTurnSpeed) {
    SetTable<WeaponRow>("Weapon", std::string(kCompanionWeapons) +
                                      "Slow,w,A,Projectile,1,2,1,1,0,0,0\n"
                                      "Edge,w,A,Spread,1,1.2,1,1,0,0,0\n"
                                      "Mid,w,A,Pierce,1,0.66,1,1,0,0,0\n"
                                      "Quick,w,A,Explode,1,0.12,1,1,0,0,0\n"
                                      "Blur,w,A,Missile,1,0.02,1,1,0,0,0\n"
                                      "Held,w,A,Laser,1,0.2,1,1,0,0.3,0\n");
    struct Case {
        T type;
        float interval, turnSpeed;
    };
    const Case cases[] = {
        {T::Projectile, 2, 360},   {T::Spread, 1.2f, 360},    {T::Pierce, 0.66f, 720},
        {T::Explode, 0.12f, 1080}, {T::Missile, 0.05f, 1080}, {T::Laser, 0.3f, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        CompanionModel::Setup setup = PlayerWeaponSetup();
        setup.weapon = Weapon(c.type, WeaponGrade::A);
        const auto model = Make(setup);
        EXPECT_FLOAT_EQ(model->AttackInterval(), c.interval);
        EXPECT_NEAR(model->AimTurnSpeed(), c.turnSpeed, 1e-3f);
    }
}

TEST_F(CompanionModelTest, SkinsChangeTheIntervalAndThePowerAtEveryRead) {
    SetTable<SkinRow>("Skin",
                      "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                      "Tux,k,0,10,100,0,1,1\n");
    const auto model = Make(CompanionSetup({1, 0, 0}));
    // The skin is added after the model is built, so the changed values can come only from a fresh
    // read. Its 10 damage turns 100 into 110, its 100 cooldown halves the interval, and the turn
    // speed follows the new 0.5 s.
    ProcessPlayerData().OwnedSkins.Add("Tux");
    EXPECT_FLOAT_EQ(model->AttackInterval(), 0.5f);
    EXPECT_NEAR(Value(model->AttackPowerValue()), 110, 1e-4);
    EXPECT_FLOAT_EQ(model->AimTurnSpeed(), 360 + 720 * (0.7f / 1.08f));
}

}  // namespace
}  // namespace quorbit

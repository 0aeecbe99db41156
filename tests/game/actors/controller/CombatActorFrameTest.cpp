/*
 * Checks what the controller does to spawned actors from frame to frame: companions join in on the
 * player's shot, models drive the positions and sorting of their objects, and target picks are
 * counted anew. Models hold the state and SyncViews carries it to the scene objects, so tests that
 * look at objects sync first. Callbacks are set before the spawn, because the fixture hands them
 * to the controller as it is built.
 */
#include <gtest/gtest.h>

#include "actors/ShotVisual.h"
#include "game/actors/controller/ControllerFixture.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using CombatActorFrameTest = ControllerFixture;

struct AssistCase {
    const char* name;
    bool straight;
    bool omni;
    bool liveCue;   // the shot's own target is alive
    bool fieldCue;  // the field has a target
    // Two companions are equipped, so a cue that counts gives 2, one shot from each.
    int assists;    // companion shots on the cue
};

class CombatActorAssistTest : public ControllerFixture, public testing::WithParamInterface<AssistCase> {};

// The companions spawn in straight mode; the modes at the shot decide.
TEST_P(CombatActorAssistTest, ThePlayersShotCuesTheStraightCompanions) {
    const AssistCase& c = GetParam();
    // The callbacks read these locals at each call, so assigning them after the spawn changes the
    // mode that the shot meets.
    bool straight = true, omni = false;
    callbacks.StraightShooterMode = [&straight] { return straight; };
    callbacks.PlayerOmnidirectionalShooterMode = [&omni] { return omni; };
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Spread});
    CombatActorController& actors = Spawned();
    straight = c.straight;
    omni = c.omni;
    // Their attack intervals run out with nothing in range to fire at.
    actors.TickCompanions(1.5f, 0);
    int assists = 0;
    // Subscribed after the tick above, so a shot fired during it would not be counted.
    for (const auto& model : CompanionModels()) model->Fired.Add([&assists](const ShotVisual&) { ++assists; });
    TargetModel* cue = AddTarget({30, 30, 0});
    if (c.fieldCue) fieldTarget = AddTarget({-30, 30, 0});
    ShotVisual shot;
    shot.liveTarget = cue;
    // Damage equal to its whole Hp breaks the target while the shot still points at it, which
    // leaves the field's target as the fallback.
    if (!c.liveCue) cue->Damage(cue->Hp());

    // Raising the weapon's event by hand stands for the player firing, without waiting for an
    // attack interval or a target in range.
    actors.PlayerWeaponModel()->Fired.Raise(shot);

    EXPECT_EQ(assists, c.assists);
}

INSTANTIATE_TEST_SUITE_P(Modes, CombatActorAssistTest,
                         testing::Values(AssistCase{"Straight", true, false, true, false, 2},
                                         AssistCase{"BrokenShotTargetFallsBackToTheField", true, false, false, true, 2},
                                         AssistCase{"NoLiveCue", true, false, false, false, 0},
                                         AssistCase{"NotStraight", false, false, true, false, 0},
                                         AssistCase{"Omnidirectional", true, true, true, false, 0}),
                         [](const testing::TestParamInfo<AssistCase>& info) { return std::string(info.param.name); });

struct SortCase {
    const char* name;
    float firstX, secondX;
    // The higher order draws in front. In RightFirst the companion of slot 1 stands at x 1 and
    // gets -20, while slot 2 at x -1 gets -4 and covers it.
    int firstBody, secondBody;  // sorting orders of the companions' mount pictures
};

class CombatActorSortTest : public ControllerFixture, public testing::WithParamInterface<SortCase> {};

TEST_P(CombatActorSortTest, CompanionsToTheRightDrawBehind) {
    const SortCase& c = GetParam();
    // Slot 0 is left empty below, so the offsets go to slots 1 and 2, which become the first and
    // second companion objects.
    callbacks.CompanionOffset = [&c](int slot) { return engine::Vector3{slot == 1 ? c.firstX : c.secondX, 0, 0}; };
    Equip({std::nullopt, WeaponType::Projectile, WeaponType::Projectile});
    Spawned().SyncViews(0);
    const std::vector<engine::ObjectHandle>& objects = controller->CompanionObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(BodyOrder(objects[0]), c.firstBody);
    EXPECT_EQ(BodyOrder(objects[1]), c.secondBody);
}

INSTANTIATE_TEST_SUITE_P(Positions, CombatActorSortTest,
                         testing::Values(SortCase{"EqualXByListOrder", 1, 1, -4, -20},
                                         SortCase{"LeftFirst", -1, 1, -4, -20},
                                         SortCase{"RightFirst", 1, -1, -20, -4}),
                         [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(CombatActorFrameTest, SyncMovesTheCompanionObjectsToTheirModels) {
    Equip({WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Spawned();
    const std::shared_ptr<CompanionModel> companion = CompanionModels().at(0);
    // Moves the model alone; the object follows at the next sync.
    companion->Position = {3, 4, 0};
    actors.SyncViews(0);
    EXPECT_EQ(actors.CompanionObjects()[0]->GetTransform().Position(), (engine::Vector3{3, 4, 0}));
}

TEST_F(CombatActorFrameTest, PresentationMovesShiftTheCompanionsButNeverThePlayersWeapon) {
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Spawned();
    const auto companions = CompanionModels();
    const engine::Vector3 before = companions[0]->Position;
    const engine::Vector3 weaponBefore = actors.PlayerWeaponModel()->Position;

    // A zero shift must leave the model exactly where it was, hence the exact comparison.
    actors.TranslateCompanionsForPresentation({});
    EXPECT_EQ(companions[0]->Position, before);

    actors.TranslateCompanionsForPresentation({0, 2, 0});
    EXPECT_EQ(companions[0]->Position, (before + engine::Vector3{0, 2, 0}));
    EXPECT_EQ(actors.PlayerWeaponModel()->Position, weaponBefore);
}

TEST_F(CombatActorFrameTest, EveryFrameCountsTheCompanionsPicksAfresh) {
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Spawned();
    fieldTarget = AddTarget(start + engine::Vector3{0, 3, 0}, 1e9);
    for (int frame = 0; frame < 3; ++frame) {
        actors.TickCompanions(0.01f, static_cast<float>(frame) * 0.01f);
        // Both companions pick the field's target in each frame. If old picks were kept, the count
        // would run 2, 4, 6 instead of staying at 2; the player's weapon adds nothing to it.
        EXPECT_EQ(actors.TargetCoordinator().AssignedCount(fieldTarget), 2) << frame;
    }
    engine::Vector3 aim;
    ASSERT_TRUE(actors.TryGetPlayerAttackAim(aim));
    EXPECT_EQ(aim, fieldTarget->AimPosition());
}

}  // namespace
}  // namespace quorbit

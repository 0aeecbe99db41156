/*
 * Checks the player's side of the controller: where it and its companions point, the damage tint,
 * and where it stands before and after spawning. Aim is read from the rotation of the mount node,
 * so those tests play many short frames to let the turn settle before measuring. Angles are taken
 * from straight up, positive to the left, which makes right -90 degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "game/actors/controller/ControllerFixture.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

class CombatActorPlayerTest : public ControllerFixture {
protected:
    // Frames of 1/60 s, each ticking the shooters and syncing the views.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            controller->TickCompanions(1.f / 60, 0);
            controller->SyncViews(0);
        }
    }
    // The mount node's angle of a pooled cat, degrees in -180..180.
    static float MountAngle(const engine::GameObject* object) {
        const engine::GameObject* mount = TransformFinder::TryChild(object, "View");
        // Euler angles may come back as 270 for a quarter turn to the right; DeltaAngle folds that
        // to -90, so the tests can compare signed headings.
        return engine::Mathf::DeltaAngle(0, mount->GetTransform().LocalRotation().EulerAngles().z);
    }
    engine::GameObject* PlayerObject() const { return &controller->BoundPlayerView()->GetGameObject(); }
};

TEST_F(CombatActorPlayerTest, TheOverrideTurnsThePlayerAndClearingItGoesBackToTheWeaponsAim) {
    Equip({WeaponType::Projectile});
    CombatActorController& actors = Spawned();
    fieldTarget = AddTarget(start + engine::Vector3{-3, 3, 0}, 1e9);  // up and to the left: 45 degrees

    // The override points right while the field's target is up and to the left, so the two
    // possible aims lie 135 degrees apart and cannot be mistaken for each other.
    actors.SetPlayerAimOverride([this] { return start + engine::Vector3{5, 0, 0}; }, 1440);
    Play(60);
    EXPECT_NEAR(MountAngle(PlayerObject()), -90, 0.5f);

    actors.ClearPlayerAimOverride();
    Play(60);
    EXPECT_NEAR(MountAngle(PlayerObject()), 45, 0.5f);
}

struct CompanionAimCase {
    // GoogleTest makes this part of the test's name, so it must be unique in its suite and hold
    // just letters, digits and underscores.
    const char* name;
    bool omni;
};

class CombatActorCompanionAimTest : public CombatActorPlayerTest,
                                    public testing::WithParamInterface<CompanionAimCase> {};

TEST_P(CombatActorCompanionAimTest, CompanionsTurnOnlyInOmnidirectionalMode) {
    const CompanionAimCase& c = GetParam();
    callbacks.PlayerOmnidirectionalShooterMode = [&c] { return c.omni; };
    callbacks.CompanionOffset = [](int) { return engine::Vector3{}; };
    Equip({std::nullopt, WeaponType::Projectile});
    Spawned();
    fieldTarget = AddTarget(start + engine::Vector3{3, 0, 0}, 1e9);  // to the right: -90 degrees
    Play(90);
    const engine::GameObject* companion = controller->CompanionObjects().at(0).Get();
    // Without a target, DebugTargetPosition would give no meaningful heading to compare with.
    ASSERT_TRUE(CompanionModels().at(0)->HasDebugTarget);
    const engine::Vector3 aim = CompanionModels().at(0)->DebugTargetPosition - companion->GetTransform().Position();
    // The heading is worked out from where the companion now stands, since it may have moved
    // during the frames. atan2 counts from the x axis and the mount from straight up, hence the
    // 90: a target due right gives 0 - 90 = -90.
    const float heading = std::atan2(aim.y, aim.x) * engine::Mathf::kRad2Deg - 90;
    EXPECT_NEAR(MountAngle(companion), c.omni ? heading : 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, CombatActorCompanionAimTest,
                         testing::Values(CompanionAimCase{"Upright", false}, CompanionAimCase{"Turning", true}),
                         [](const testing::TestParamInfo<CompanionAimCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CombatActorPlayerTest, ADamageFlashTintsThePlayer) {
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    actors.FlashPlayerDamage(0.2f);
    Frame();
    actors.SyncViews(0);
    // The tint is looked for on the cat's own renderer, after the sync that follows the flash.
    const auto* cat = TransformFinder::TryComponent<engine::SpriteRenderer>(PlayerObject(), "Player_Cat");
    EXPECT_EQ(cat->color, engine::Color(1, 0, 0, 1));
}

struct PlayerPositionCase {
    const char* name;
    bool startCallback;
    bool spawned;
    engine::Vector3 expected;
};

class CombatActorPlayerPositionTest : public ControllerFixture,
                                      public testing::WithParamInterface<PlayerPositionCase> {};

TEST_P(CombatActorPlayerPositionTest, FallsBackToTheStartThenZero) {
    const PlayerPositionCase& c = GetParam();
    if (!c.startCallback) callbacks.PlayerStart = nullptr;
    CombatActorController& actors = Make();
    if (c.spawned) {
        actors.SpawnPlayer();
        // The goal is 100 units off, so speed limits the step: 1.5 * 0.5 = 0.75, from y -5.2 to
        // -4.45.
        actors.MovePlayerTowards(actors.PlayerPosition() + engine::Vector3{0, 100, 0}, 0.5f);
    }
    EXPECT_EQ(actors.PlayerPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CombatActorPlayerPositionTest,
    testing::Values(PlayerPositionCase{"NoPlayer", true, false, {0, -5.2f, 0}},
                    PlayerPositionCase{"Neither", false, false, {}},
                    // 1.5 units a second with the engines at their base.
                    PlayerPositionCase{"ThePlayerMoved", true, true, {0, -5.2f + 0.75f, 0}}),
    [](const testing::TestParamInfo<PlayerPositionCase>& info) { return std::string(info.param.name); });

TEST_F(CombatActorPlayerTest, EnsuringThePlayerAtStartSpawnsOnceThenPutsItBack) {
    CombatActorController& actors = Make();
    actors.EnsurePlayerAtStart();
    PlayerModel* player = actors.Player();
    ASSERT_NE(player, nullptr);
    actors.SetPlayerPosition({4, 4, 0});
    actors.EnsurePlayerAtStart();
    // The same pointer shows that the second call moved the existing player instead of spawning
    // another.
    EXPECT_EQ(actors.Player(), player);
    EXPECT_EQ(player->Position, start);
}

}  // namespace
}  // namespace quorbit

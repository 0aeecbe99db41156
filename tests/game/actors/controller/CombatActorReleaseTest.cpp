/*
 * Checks how companions and the player's weapon are taken down and built again. Releasing empties
 * the emitter and companion lists and the target coordinator and returns companion objects to the
 * pool, while the player stays active. Releasing also has to cope with nothing spawned, with scene
 * objects already destroyed and with being called twice, and rebuilding needs a player.
 */
#include <gtest/gtest.h>

#include "actors/emitter/WeaponEmitterView.h"
#include "engine/scene/SceneGraph.h"
#include "game/actors/controller/ControllerFixture.h"
#include "presentation/InGameObjectPool.h"

namespace quorbit {
namespace {

using CombatActorReleaseTest = ControllerFixture;

TEST_F(CombatActorReleaseTest, ReturnsTheCompanionsAndUnbindsThePlayersWeaponButKeepsThePlayer) {
    Equip({WeaponType::Projectile, WeaponType::Spread, WeaponType::Missile});
    CombatActorController& actors = Spawned();
    // Fetched before the release, which empties the emitter list; the view itself lives on with
    // the player.
    WeaponEmitterView* playerEmitter = actors.Emitters().front().Get();
    // Held weakly so that the test does not keep the model alive; expiry then shows that no owner
    // is left.
    const std::weak_ptr<CompanionModel> weapon = actors.PlayerWeaponModel();

    actors.ReleaseCompanions();

    EXPECT_EQ(playerEmitter->Model(), nullptr);
    EXPECT_EQ(actors.PlayerWeaponModel(), nullptr);
    EXPECT_TRUE(weapon.expired());
    EXPECT_TRUE(actors.Emitters().empty());
    EXPECT_TRUE(actors.CompanionObjects().empty());
    EXPECT_EQ(actors.TargetCoordinator().Count(), 0);
    EXPECT_EQ(InGameObjectPool::Stats("PF_Companion").Available, 2);
    ASSERT_NE(actors.Player(), nullptr);
    EXPECT_EQ(InGameObjectPool::Stats("PF_Player").Active, 1);
    engine::Vector3 aim;
    EXPECT_FALSE(actors.TryGetPlayerAttackAim(aim));
}

TEST_F(CombatActorReleaseTest, ToleratesPartsThatAreAbsentOrGone) {
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Make();
    actors.ReleaseCompanions();  // nothing spawned
    actors.SpawnAll();
    // The companions' and the player's objects go with their scene.
    engine::SceneGraph::Destroy(root);
    Frame();
    actors.TickCompanions(0.02f, 0);
    actors.SyncViews(0);
    actors.TranslateCompanionsForPresentation({1, 0, 0});
    actors.FlashPlayerDamage(0.2f);
    actors.ReleaseFollowers();
    // The second call finds the lists already empty.
    actors.ReleaseFollowers();
    EXPECT_TRUE(actors.Emitters().empty());
    EXPECT_EQ(actors.TargetCoordinator().Count(), 0);
}

TEST_F(CombatActorReleaseTest, RebuildingReadsTheLoadoutAgain) {
    Equip({WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Make();
    actors.RebuildCompanions();  // no player yet
    EXPECT_TRUE(actors.Emitters().empty());
    actors.SpawnAll();
    Equip({WeaponType::Laser, WeaponType::Spread, WeaponType::Explode});
    actors.RebuildCompanions();
    ASSERT_EQ(actors.Emitters().size(), 3u);
    EXPECT_EQ(actors.PlayerWeaponModel()->Type(), WeaponType::Laser);
    EXPECT_EQ(actors.TargetCoordinator().Count(), 2);
    // The first companion object went back and came out again.
    EXPECT_EQ(InGameObjectPool::Stats("PF_Companion").Created, 2);
}

}  // namespace
}  // namespace quorbit

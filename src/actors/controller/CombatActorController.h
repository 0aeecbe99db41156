#pragma once
// The shooters of one playable field: the player cat (a PlayerModel shown by a PlayerView) and one
// CompanionModel per occupied loadout slot. Slot 0 is the player's own weapon, firing from the player's
// object; slots 1 and up are companion cats, each a pooled object with its own PlayerView and
// WeaponEmitterView. A slot's model exists only while its emitter view does: the view is looked up first,
// so a slot without one never registers with the target coordinator.
//
// One class over several files: this one (construction, roots, the player and its aim), spawning
// (CombatActorSpawning.cpp), the frame (CombatActorFrame.cpp: tick, presentation moves, view sync and the
// companions' horizontal sort), the exit point (CombatActorExit.cpp) and release (CombatActorRelease.cpp).
// Scene objects are held by handle, so every operation tolerates parts that went with their scene.
// Main thread only.

#include <memory>
#include <vector>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "actors/ICombatActorController.h"
#include "actors/ShotVisual.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quorbit {

class PlayerView;
class WeaponEmitterView;

class CombatActorController final : public ICombatActorController {
public:
    // World units, until the player's sprites give one.
    static constexpr float DefaultPlayerCombatRadius = 0.5f;
    // The player's sprites stay this far (viewport units) inside the exit box's margin.
    static constexpr float ExitExtentPadding = 0.05f;

    CombatActorController(ITargetField& field, CombatActorCallbacks callbacks);
    CombatActorController(const CombatActorController&) = delete;
    CombatActorController& operator=(const CombatActorController&) = delete;

    PlayerModel* Player() override { return player_.get(); }
    void BindRoots(engine::GameObject& actorRoot, engine::GameObject& companionRoot,
                   engine::GameObject& projectileRoot) override;

    // A new player model at the start, shown by "PF_Player" under the actor root when the pool gives one.
    void SpawnPlayer() override;
    void SpawnCompanions() override;
    void SpawnAll() override;
    void EnsurePlayerAtStart() override;
    void RebuildCompanions() override;
    void ReleaseCompanions() override;
    void ReleaseFollowers() override { ReleaseCompanions(); }

    // The coordinator's frame starts, then every bound model ticks in slot order, the player's weapon first.
    void TickCompanions(float dt, float time) override;
    void SyncViews(float time) override;
    void TranslateCompanionsForPresentation(engine::Vector3 delta) override;

    void SetPlayerAimOverride(std::function<engine::Vector3()> aimTarget, float turnSpeed) override;
    void ClearPlayerAimOverride() override;
    void SetPlayerPosition(engine::Vector3 position) override;
    void MovePlayerTowards(engine::Vector3 target, float dt) override;
    engine::Vector3 PlayerPosition() const override;
    float PlayerCombatRadius() const override { return playerCombatRadius_; }
    void FlashPlayerDamage(float duration) override;
    bool TryGetPlayerAttackAim(engine::Vector3& position) override;

    // Without a camera, or when the direction leaves no exit, StageClearExitDistance along the direction
    // (straight up for one of squared length 0.0001 or less).
    engine::Vector3 PlayerExitPosition(engine::Camera* camera, engine::Vector3 direction,
                                       float viewportMargin) override;
    // The largest viewport distance from viewportOrigin of a corner of the player's drawn sprites; 0 without
    // a player view or camera.
    float PlayerViewportExtent(const engine::Camera& camera, engine::Vector3 viewportOrigin) const;

    // The companions' shared coordinator, holding the models of the slots that spawned.
    const CompanionTargetCoordinator& TargetCoordinator() const { return coordinator_; }
    // One emitter per weapon model in slot order (the player's first when slot 0 is occupied).
    const std::vector<engine::Ref<WeaponEmitterView>>& Emitters() const { return companions_; }
    const std::vector<engine::ObjectHandle>& CompanionObjects() const { return companionObjects_; }
    const std::shared_ptr<CompanionModel>& PlayerWeaponModel() const { return playerWeaponModel_; }
    PlayerView* BoundPlayerView() const { return playerView_.Get(); }

private:
    // The modes of one spawn, read once.
    struct SlotModes {
        bool straight, omni, cellRange, chase;
    };

    // The callback's answer, or the fallback when it is absent.
    static bool Ask(const std::function<bool()>& mode, bool absent) { return mode ? mode() : absent; }

    // Spawning (CombatActorSpawning.cpp).
    // The callback's loadout, else the simulator's slots while it runs, else the equipped slots.
    std::vector<WeaponInstance> Loadout() const;
    // What the player's weapon and a companion share: the weapon, the field, the player as anchor, the modes.
    CompanionModel::Setup ModelSetup(const WeaponInstance& weapon, const SlotModes& modes);
    void SpawnPlayerWeapon(const WeaponInstance& weapon, const SlotModes& modes);
    void SpawnCompanion(int slot, const WeaponInstance& weapon, int companionCount, const SlotModes& modes);
    // The largest of the smaller half-extents of the player's drawn sprites, when above 0.
    void CachePlayerCombatRadius();

    // The player (CombatActorController.cpp).
    // The enabled sprite renderers with a sprite under the player view; none without one.
    std::vector<const engine::SpriteRenderer*> DrawnPlayerSprites() const;
    // The view's muzzle point while it lives; none without a view.
    static std::function<engine::Vector3()> MuzzleOriginOf(PlayerView* view);
    // The view aims where the model aims, at its turn speed; hasAim says when it has a target.
    static void BindModelAim(PlayerView& view, const std::shared_ptr<CompanionModel>& model,
                             std::function<bool()> hasAim, std::function<bool()> allowRotation);
    // With a player view and the player's weapon: has-aim is the weapon's attack aim in omnidirectional
    // mode, else its debug target.
    void BindDefaultPlayerAim();

    // The frame (CombatActorFrame.cpp).
    // The straight-shooter assist: the companions fire on the cue of the player's shot.
    void OnPlayerWeaponFired(const ShotVisual& shot);
    // Each companion view's priority is how many others lie to its right (equal x: the later ones).
    void ApplyCompanionSortingByHorizontalPosition();

    ITargetField& field_;
    CombatActorCallbacks callbacks_;
    std::vector<engine::Ref<WeaponEmitterView>> companions_;
    std::vector<engine::Ref<PlayerView>> companionViews_;
    std::vector<engine::ObjectHandle> companionObjects_;
    CompanionTargetCoordinator coordinator_;
    engine::ObjectHandle actorRoot_, companionRoot_, projectileRoot_;
    engine::Ref<PlayerView> playerView_;
    engine::ObjectHandle playerObject_;
    engine::Ref<WeaponEmitterView> playerWeaponView_;
    std::shared_ptr<CompanionModel> playerWeaponModel_;
    // The player view aims as BindDefaultPlayerAim left it, so clearing an override has nothing to rebind.
    bool defaultAimBound_ = false;
    // The player's emitter keeps its model: its shots must not reach a controller that is gone. The models'
    // other callbacks into the controller run only in the tick it drives.
    engine::ScopedConnection<const ShotVisual&> playerWeaponFired_;
    float playerCombatRadius_ = DefaultPlayerCombatRadius;
    std::shared_ptr<PlayerModel> player_;  // shared with the player view
    std::vector<float> sortingX_;          // the companion views' x, reused by every sort
};

}  // namespace quorbit

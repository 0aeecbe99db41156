#pragma once
// What a field asks of the player and companion shooters it owns: spawning and releasing them, their
// frame's aiming and firing, their views, and the player's presentation moves. The field creates one
// through a factory with the callbacks below, asked whenever the actors need them. Main thread only.
#include <functional>
#include <memory>
#include <vector>
#include "engine/math/Vector.h"
#include "progression/WeaponInstance.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace quorbit {

class ITargetField;
class PlayerModel;
class TargetModel;

struct CombatActorCallbacks {
    std::function<TargetModel*()> Target;
    std::function<engine::Vector3()> PlayerStart;
    std::function<engine::Vector3(int companion)> CompanionOffset;  // companions count from 1
    std::function<bool()> StraightShooterMode;
    std::function<bool()> PlayerOmnidirectionalShooterMode;
    std::function<bool()> PlayerCellAttackRangeMode;
    std::function<bool()> PlayerManualMoving;
    std::function<engine::Vector3()> PlayerManualMoveDirection;
    std::function<bool()> TargetChaseEnabled;
    std::function<bool()> UnlimitedCompanionTargetChase;
    // The loadout in slot order, slot 0 the player's weapon, id 0 an empty slot; absent: the simulator's
    // slots while it runs, else the equipped slots, read at every spawn.
    std::function<std::vector<WeaponInstance>()> EquippedWeapons;
};

class ICombatActorController {
public:
    virtual ~ICombatActorController() = default;

    // None before SpawnPlayer.
    virtual PlayerModel* Player() = 0;
    virtual void BindRoots(engine::GameObject& actorRoot, engine::GameObject& companionRoot,
                           engine::GameObject& projectileRoot) = 0;
    // A new player at the player-start callback's position.
    virtual void SpawnPlayer() = 0;
    // Binds the player's weapon and one companion for every further equipped weapon; nothing before the
    // player has its object.
    virtual void SpawnCompanions() = 0;
    // SpawnPlayer, then SpawnCompanions.
    virtual void SpawnAll() = 0;
    // Without a player SpawnPlayer; else the player goes back to the player-start callback's position.
    virtual void EnsurePlayerAtStart() = 0;
    // ReleaseCompanions then SpawnCompanions, when a player exists: the loadout changed.
    virtual void RebuildCompanions() = 0;
    // Both unbind the player's weapon and release every companion.
    virtual void ReleaseCompanions() = 0;
    virtual void ReleaseFollowers() = 0;
    // Every shooter aims and fires for this frame; seconds.
    virtual void TickCompanions(float dt, float time) = 0;
    virtual void SyncViews(float time) = 0;
    // The player's view turns towards the callback's point at turnSpeed degrees a second.
    virtual void SetPlayerAimOverride(std::function<engine::Vector3()> aimTarget, float turnSpeed) = 0;
    virtual void ClearPlayerAimOverride() = 0;
    // Each does nothing without a player.
    virtual void SetPlayerPosition(engine::Vector3 position) = 0;
    virtual void MovePlayerTowards(engine::Vector3 target, float dt) = 0;
    // The player's position; without a player the player-start callback's, else the zero vector.
    virtual engine::Vector3 PlayerPosition() const = 0;
    // World units: the largest smaller half side of the player's drawn sprites, 0.5 until they give one.
    virtual float PlayerCombatRadius() const = 0;
    // The player's view shows the damage tint for the seconds; nothing without a view.
    virtual void FlashPlayerDamage(float duration) = 0;
    // Where the player, moving along the direction, leaves the screen beyond the viewport margin.
    virtual engine::Vector3 PlayerExitPosition(engine::Camera* camera, engine::Vector3 direction,
                                               float viewportMargin) = 0;
    // Moves every companion (not the player's weapon) by delta.
    virtual void TranslateCompanionsForPresentation(engine::Vector3 delta) = 0;
    // The aim point of the player's own weapon; false (and the zero vector) when it has none.
    virtual bool TryGetPlayerAttackAim(engine::Vector3& position) = 0;
};

// Makes the controller of a field; the field is its target field.
using CombatActorControllerFactory =
    std::function<std::unique_ptr<ICombatActorController>(ITargetField& field, CombatActorCallbacks callbacks)>;

}  // namespace quorbit

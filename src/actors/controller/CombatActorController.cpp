/*
 * Keeps the player's model, its weapon and its view working together for one field. Callers bind
 * the roots and spawn first; position changes then go to the model, while aiming reaches the view
 * as callbacks that read the weapon model. An override replaces those callbacks, and a flag
 * records whether the default set is in place. Operations that find no player, weapon or view do
 * nothing or give a neutral value.
 */
#include "actors/controller/CombatActorController.h"

#include <utility>

#include "actors/CompanionModel.h"
#include "actors/PlayerModel.h"
#include "actors/controller/WhileAlive.h"
#include "actors/view/PlayerView.h"
#include "engine/render/SpriteRenderer.h"

namespace quorbit {

CombatActorController::CombatActorController(ITargetField& field, CombatActorCallbacks callbacks)
    : field_(field), callbacks_(std::move(callbacks)) {}

void CombatActorController::BindRoots(engine::GameObject& actorRoot, engine::GameObject& companionRoot,
                                      engine::GameObject& projectileRoot) {
    actorRoot_ = &actorRoot;
    companionRoot_ = &companionRoot;
    projectileRoot_ = &projectileRoot;
}

void CombatActorController::SpawnAll() {
    SpawnPlayer();
    SpawnCompanions();
}

void CombatActorController::EnsurePlayerAtStart() {
    // Spawns the player alone, without companions. An existing player keeps its model and is only
    // moved.
    if (!player_) return SpawnPlayer();
    player_->Position = callbacks_.PlayerStart ? callbacks_.PlayerStart() : engine::Vector3{};
}

void CombatActorController::RebuildCompanions() {
    if (!player_) return;
    // Release comes first so that the old companions are gone before the new loadout is spawned.
    ReleaseCompanions();
    SpawnCompanions();
}

void CombatActorController::SetPlayerPosition(engine::Vector3 position) {
    if (player_) player_->Position = position;
}

void CombatActorController::MovePlayerTowards(engine::Vector3 target, float dt) {
    if (player_) player_->MoveTowards(target, dt);
}

engine::Vector3 CombatActorController::PlayerPosition() const {
    if (player_) return player_->Position;
    return callbacks_.PlayerStart ? callbacks_.PlayerStart() : engine::Vector3{};
}

void CombatActorController::FlashPlayerDamage(float duration) {
    if (PlayerView* view = playerView_.Get()) view->FlashDamage(duration);
}

bool CombatActorController::TryGetPlayerAttackAim(engine::Vector3& position) {
    // Cleared before the test, so the caller never reads a stale point after false.
    position = {};
    if (!playerWeaponModel_ || !playerWeaponModel_->HasAttackAim) return false;
    position = playerWeaponModel_->DebugTargetPosition;
    return true;
}

std::vector<const engine::SpriteRenderer*> CombatActorController::DrawnPlayerSprites() const {
    std::vector<const engine::SpriteRenderer*> drawn;
    const PlayerView* view = playerView_.Get();
    if (!view) return drawn;
    for (const engine::SpriteRenderer* sprite : view->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        if (sprite->Enabled() && sprite->sprite) drawn.push_back(sprite);
    return drawn;
}

std::function<engine::Vector3()> CombatActorController::MuzzleOriginOf(PlayerView* view) {
    if (!view) return nullptr;
    // Captures a handle rather than the raw pointer, because the function may outlive the view;
    // after that it gives the zero vector.
    return [live = engine::Ref<PlayerView>(view)] { return live ? live->MuzzleWorldPosition() : engine::Vector3{}; };
}

// The view gets functions, not values, so it follows the model's aim point and turn speed as they
// change. WhileAlive ties each of them to the model's lifetime.
void CombatActorController::BindModelAim(PlayerView& view, const std::shared_ptr<CompanionModel>& model,
                                         std::function<bool()> hasAim, std::function<bool()> allowRotation) {
    view.BindAim(std::move(hasAim),
                 WhileAlive<engine::Vector3>(model, [](const CompanionModel& m) { return m.DebugTargetPosition; }),
                 WhileAlive<float>(model, [](const CompanionModel& m) { return m.AimTurnSpeed(); }),
                 std::move(allowRotation));
}

void CombatActorController::BindDefaultPlayerAim() {
    PlayerView* view = playerView_.Get();
    if (!view || !playerWeaponModel_) return;
    BindModelAim(*view, playerWeaponModel_,
                 WhileAlive<bool>(playerWeaponModel_,
                                  [omni = callbacks_.PlayerOmnidirectionalShooterMode](const CompanionModel& m) {
                                      // The mode is asked at each evaluation, so switching it
                                      // needs no new binding. An absent callback counts as not
                                      // omnidirectional.
                                      return Ask(omni, false) ? m.HasAttackAim : m.HasDebugTarget;
                                  }),
                 nullptr);
    defaultAimBound_ = true;
}

void CombatActorController::SetPlayerAimOverride(std::function<engine::Vector3()> aimTarget, float turnSpeed) {
    PlayerView* view = playerView_.Get();
    if (!view) return;
    // Read before aimTarget is moved from in the call below. An empty function thus binds an
    // override that reports no aim, rather than restoring the default.
    const bool hasAim = static_cast<bool>(aimTarget);
    // Marks the weapon's aim as replaced, which lets ClearPlayerAimOverride bind it again. Without
    // a view the flag stays untouched.
    defaultAimBound_ = false;
    view->BindAim([hasAim] { return hasAim; }, std::move(aimTarget), [turnSpeed] { return turnSpeed; }, nullptr);
}

void CombatActorController::ClearPlayerAimOverride() {
    // Repeated calls are cheap: once the default aim is bound, nothing happens until another
    // override. If the view or weapon is absent, the flag stays false and a later call tries
    // again.
    if (!defaultAimBound_) BindDefaultPlayerAim();
}

}  // namespace quorbit

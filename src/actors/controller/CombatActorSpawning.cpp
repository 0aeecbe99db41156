/*
 * Builds the player and its weapons from pooled objects. The player must be spawned first, since
 * the weapons need its model and object. The loadout is then walked by slot: slot 0 becomes the
 * weapon on the player itself, and each later filled slot becomes a companion with its own pooled
 * object, model and views. Everything spawned is recorded in the controller's lists, which the
 * frame work and the release rely on.
 */
#include <algorithm>
#include <string>

#include "actors/CompanionModel.h"
#include "actors/PlayerModel.h"
#include "actors/controller/CombatActorController.h"
#include "actors/controller/WhileAlive.h"
#include "actors/emitter/WeaponEmitterView.h"
#include "actors/view/PlayerView.h"
#include "core/scene/TransformFinder.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/InGamePoolItem.h"
#include "progression/SimulatorLoadout.h"
#include "progression/Weapons.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

constexpr const char* Owner = "CombatActorController";
constexpr const char* PlayerTemplate = "PF_Player";
constexpr const char* CompanionTemplate = "PF_Companion";
constexpr const char* VisualOriginChild = "Player_Cat";
constexpr int PlayerSortingOrder = 10;
constexpr int CompanionSortingOrder = 9;
constexpr engine::Vector2 PlayerSize{1, 1};
constexpr engine::Vector2 CompanionSize{0.85f, 0.85f};
constexpr float CompanionPhaseRange = 100;

// The object the pool lent: the sprite's own, or the pooled parent it sits in.
engine::GameObject& PooledObject(const engine::SpriteRenderer& sprite) {
    engine::GameObject& object = sprite.GetGameObject();
    InGamePoolItem* item = object.GetComponentInParent<InGamePoolItem>();
    return item ? item->GetGameObject() : object;
}

}  // namespace

std::vector<WeaponInstance> CombatActorController::Loadout() const {
    // The callback wins outright; the simulator's or the equipped slots are read only when none is
    // set.
    if (callbacks_.EquippedWeapons) return callbacks_.EquippedWeapons();
    const SimulatorLoadout::Slots slots =
        SimulatorRuntime::Active() ? SimulatorLoadout::Current() : Weapons::EquippedSlots();
    return {slots.begin(), slots.end()};
}

void CombatActorController::SpawnPlayer() {
    const engine::Vector3 position = callbacks_.PlayerStart ? callbacks_.PlayerStart() : engine::Vector3{};
    // The model is made before any pooled object is asked for, so player_ is set even if the pool
    // lends no sprite. SpawnCompanions then stops at its check for playerObject_.
    player_ = std::make_shared<PlayerModel>(position);
    // The parts of an earlier player show a model that is gone.
    playerObject_ = nullptr;
    playerView_ = nullptr;
    defaultAimBound_ = false;
    engine::SpriteRenderer* sprite =
        InGameObjectPool::SpawnSprite(PlayerTemplate, PlayerTemplate, "Player", StageFieldTuning::PlayerColor(),
                                      PlayerSize, position, actorRoot_.Get(), PlayerSortingOrder);
    if (!sprite) return;
    engine::GameObject& object = PooledObject(*sprite);
    // Set before the view is checked: a player without a PlayerView can still carry a weapon, and
    // SpawnPlayerWeapon allows for the null view.
    playerObject_ = &object;
    playerView_ = object.GetComponent<PlayerView>();
    if (!playerView_) {
        engine::Log::Error("[CombatActorController] PF_Player is missing PlayerView.");
        return;
    }
    playerView_->Bind(player_, StageFieldTuning::PlayerColor(), StageFieldTuning::PlayerBoostColor());
    CachePlayerCombatRadius();
}

void CombatActorController::CachePlayerCombatRadius() {
    float radius = 0;
    for (const engine::SpriteRenderer* sprite : DrawnPlayerSprites()) {
        const engine::Vector3 extents = sprite->WorldBounds().extents;
        // Each sprite counts with its shorter half side, and the largest of these wins. Extents of
        // 0.5 by 0.3 and 0.2 by 0.4 give 0.3 and 0.2, so the radius is 0.3.
        radius = std::max(radius, std::min(extents.x, extents.y));
    }
    // With nothing drawn the former radius stays, rather than dropping to zero.
    if (radius > 0) playerCombatRadius_ = radius;
}

void CombatActorController::SpawnCompanions() {
    if (!player_ || !playerObject_) return;
    const std::vector<WeaponInstance> loadout = Loadout();
    const bool omni = Ask(callbacks_.PlayerOmnidirectionalShooterMode, false);
    // The modes are asked once, so that all weapons of a loadout agree on them. Omnidirectional
    // mode switches straight mode off when both are set.
    const SlotModes modes{.straight = Ask(callbacks_.StraightShooterMode, false) && !omni,
                          .omni = omni,
                          .cellRange = Ask(callbacks_.PlayerCellAttackRangeMode, false),
                          .chase = Ask(callbacks_.TargetChaseEnabled, true)};
    // Counts the filled slots after slot 0: ids 3, 0, 5, 7 give 2. The min keeps the start from
    // running past the end of an empty loadout.
    const int companionCount =
        static_cast<int>(std::count_if(loadout.begin() + std::min<std::ptrdiff_t>(1, std::ssize(loadout)),
                                       loadout.end(), [](const WeaponInstance& weapon) { return weapon.Id != 0; }));
    for (int slot = 0; slot < std::ssize(loadout); ++slot) {
        const WeaponInstance& weapon = loadout[static_cast<std::size_t>(slot)];
        // Empty slots are skipped without renumbering, so a companion's name and formation offset
        // follow its slot and not its place among the filled ones.
        if (weapon.Id == 0) continue;
        if (slot == 0)
            SpawnPlayerWeapon(weapon, modes);
        else
            SpawnCompanion(slot, weapon, companionCount, modes);
    }
    // Gives the new views their order at once, without waiting for the next SyncViews.
    ApplyCompanionSortingByHorizontalPosition();
}

// Holds the settings common to the player's weapon and the companions; SpawnCompanion adds its own
// on top. The anchor and speed callbacks read the controller when called, so they follow a player
// that was replaced. They hold a plain this, so they must not be called once the controller is
// gone.
CompanionModel::Setup CombatActorController::ModelSetup(const WeaponInstance& weapon, const SlotModes& modes) {
    CompanionModel::Setup setup;
    setup.weapon = weapon;
    setup.target = callbacks_.Target;
    setup.field = &field_;
    setup.anchor = [this] { return PlayerPosition(); };
    setup.straightShooterMode = modes.straight;
    setup.allowTargetChase = modes.chase;
    setup.cellAttackRangeMode = modes.cellRange;
    setup.omnidirectionalTargetingMode = modes.omni;
    setup.formationMoveSpeed = [this] { return player_ ? player_->MoveSpeed() : 0.f; };
    return setup;
}

void CombatActorController::SpawnPlayerWeapon(const WeaponInstance& weapon, const SlotModes& modes) {
    // Not checked for null, because SpawnCompanions has already returned if there is no player
    // object.
    engine::GameObject* object = playerObject_.Get();
    WeaponEmitterView* emitter = object->GetComponent<WeaponEmitterView>();
    if (!emitter) {
        engine::Log::Error("[CombatActorController] PF_Player is missing WeaponEmitterView.");
        return;
    }
    auto model = std::make_shared<CompanionModel>(ModelSetup(weapon, modes));
    PlayerView* view = playerView_.Get();
    emitter->Bind(model, false, projectileRoot_.Get(), TransformFinder::Child(object, VisualOriginChild, Owner),
                  MuzzleOriginOf(view), view ? view->MuzzleParent() : nullptr);
    playerWeaponView_ = emitter;
    playerWeaponModel_ = model;
    // The handler captures this, so the connection is kept in a member that ReleaseCompanions can
    // cut before the model is let go.
    playerWeaponFired_ = engine::ScopedConnection<const ShotVisual&>(
        model->Fired, [this](const ShotVisual& shot) { OnPlayerWeaponFired(shot); });
    if (view) {
        view->SetMount(weapon.Type, weapon.Grade);
        BindDefaultPlayerAim();
        view->BindManualMoveDirection(callbacks_.PlayerManualMoving, callbacks_.PlayerManualMoveDirection);
        view->BindWeaponModel(model);
    }
    // Slot 0 is handled before the others, which puts this emitter at index 0, the entry that
    // OnPlayerWeaponFired passes over.
    companions_.push_back(emitter);
}

void CombatActorController::SpawnCompanion(int slot, const WeaponInstance& weapon, int companionCount,
                                           const SlotModes& modes) {
    // The same offset places the sprite and goes into the setup as the base offset, so the model
    // and the object start from the same formation place.
    const engine::Vector3 offset =
        callbacks_.CompanionOffset ? callbacks_.CompanionOffset(slot) : CompanionModel::DefaultFormationOffset(slot);
    engine::SpriteRenderer* sprite = InGameObjectPool::SpawnSprite(
        CompanionTemplate, CompanionTemplate, "Companion_" + std::to_string(slot), StageFieldTuning::PlayerColor(),
        CompanionSize, PlayerPosition() + offset, companionRoot_.Get(), CompanionSortingOrder);
    if (!sprite) return;
    engine::GameObject& object = PooledObject(*sprite);
    // Before the model: a model registers with the coordinator as it is made, and would skew the spacing of
    // the others from a slot that never shows.
    WeaponEmitterView* emitter = object.GetComponent<WeaponEmitterView>();
    if (!emitter) {
        engine::Log::Error("[CombatActorController] PF_Companion is missing WeaponEmitterView.");
        // The object is in no list yet, so ReleaseCompanions would not find it and it has to go
        // back to the pool here.
        InGameObjectPool::Release(&object);
        return;
    }
    CompanionModel::Setup setup = ModelSetup(weapon, modes);
    setup.baseOffset = offset;
    setup.phase = engine::Random::Shared().Value() * CompanionPhaseRange;
    setup.wander = true;
    setup.companionCount = companionCount;
    setup.targetCoordinator = &coordinator_;
    setup.unlimitedStraightTargetChase = Ask(callbacks_.UnlimitedCompanionTargetChase, false);
    auto model = std::make_shared<CompanionModel>(setup);
    engine::GameObject* visualOrigin = TransformFinder::Child(&object, VisualOriginChild, Owner);
    PlayerView* view = object.GetComponent<PlayerView>();
    if (view) {
        // The view gets a reader of the model's position and not the model, so it must cope with
        // the default vector once the model is gone.
        view->Bind(WhileAlive<engine::Vector3>(model, [](const CompanionModel& m) { return m.Position; }),
                   StageFieldTuning::PlayerColor(), StageFieldTuning::PlayerBoostColor());
        view->SetMount(weapon.Type, weapon.Grade);
        emitter->Bind(model, true, projectileRoot_.Get(), visualOrigin, MuzzleOriginOf(view), view->MuzzleParent());
        BindModelAim(*view, model, WhileAlive<bool>(model, [](const CompanionModel& m) { return m.HasDebugTarget; }),
                     [omni = modes.omni] { return omni; });
        view->BindWeaponModel(model);
        companionViews_.push_back(view);
    } else {
        // Without a view the companion still gets its model and can shoot, but it stays out of
        // companionViews_ and so out of the sorting.
        emitter->Bind(model, true, projectileRoot_.Get(), visualOrigin, nullptr, nullptr);
        engine::Log::Error("[CombatActorController] PF_Companion is missing PlayerView.");
    }
    companions_.push_back(emitter);
    // This list is what the release walks; an object left out of it would never be returned to the
    // pool.
    companionObjects_.push_back(&object);
}

}  // namespace quorbit

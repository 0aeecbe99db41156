/*
 * Runs the arena's life around the battle: it takes the configuration, starts the build on enter,
 * answers reports from the battle, and takes everything down on exit. Configure must come before
 * OnEnter, because the build reads the day, floor and weapon. While the battle exists its events
 * arrive here, where a final state marks the module and damage becomes shown numbers. The entered_
 * flag gates both handlers, and OnExit copes with a build that stopped halfway.
 */
#include "modes/weeklyboss/WeeklyBossDebugArena.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/DamageTextSystem.h"
#include "presentation/InGameObjectPool.h"
#include "projectiles/ProjectileSystem.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {

namespace {

constexpr float BattleSeconds = static_cast<float>(WeeklyBossRules::BattleDurationSeconds);

}  // namespace

WeeklyBossDebugArena::WeeklyBossDebugArena() : targets_(TargetGridCellSize) { renderers_.reserve(4); }

WeeklyBossDebugArena::~WeeklyBossDebugArena() = default;

// An absent key leaves its member as it is, so a partial set of fields overrides only what it
// names.
void WeeklyBossDebugArena::SetFields(const nlohmann::json& fields) {
    if (fields.contains("_backgroundRenderer"))
        backgroundRendererPath_ = ThemeAssetFields::Text(fields, "_backgroundRenderer");
    if (fields.contains("_dayBackgrounds")) dayBackgrounds_ = ThemeAssetFields::Sprites(fields, "_dayBackgrounds");
    if (fields.contains("_introProfile")) introProfilePath_ = ThemeAssetFields::Text(fields, "_introProfile");
}

void WeeklyBossDebugArena::Configure(WeeklyBossTowerDay day, int floor, int weaponId) {
    // Without this, RunLoadout would keep answering with the previous run's weapon.
    runLoadout_.reset();
    day_ = day;
    floor_ = std::max(floor, 1);
    weaponId_ = std::max(weaponId, 0);
    playerAutoXVelocity_ = 0;
}

float WeeklyBossDebugArena::TimeLimit() const { return BattleSeconds; }

float WeeklyBossDebugArena::RemainingTime() const {
    return battle_ ? std::max(0.0f, BattleSeconds - battle_->ElapsedSeconds()) : BattleSeconds;
}

float WeeklyBossDebugArena::Progress() const { return battle_ ? battle_->Target().HealthRatio() : 0.0f; }

float WeeklyBossDebugArena::DamageRatio() const { return battle_ ? battle_->DamageRatio() : 0.0f; }

WeeklyBossBattleState WeeklyBossDebugArena::BattleState() const {
    return battle_ ? battle_->State() : WeeklyBossBattleState::Ready;
}

void WeeklyBossDebugArena::OnEnter() {
    if (entered_) return;
    projectileTick_.Take();
    // Set before Build, which may throw; a second OnEnter is then ignored until OnExit has run.
    entered_ = true;
    ++generation_;
    inputHooks_.AllowModuleInputOverride(true);
    Build();
}

void WeeklyBossDebugArena::RebuildActors() {
    // actors_ can be null while entered, when the build stopped before SpawnActors.
    if (entered_ && actors_) actors_->RebuildCompanions();
}

void WeeklyBossDebugArena::OnExit() {
    // Cleared first, so an event raised during the teardown is dropped by the handlers below.
    entered_ = false;
    combatStarted_ = false;
    built_ = false;
    StopRoutine(std::exchange(introRoutine_, {}));
    inputHooks_.AllowModuleInputOverride(false);
    if (actors_) actors_->ReleaseCompanions();
    ProjectileSystem::ClearUnder(&GetGameObject());
    projectileTick_.Release();
    targets_.Clear();
    if (battle_) {
        // Both handlers are disconnected before Dispose, so nothing it raises can reach the arena.
        // The battle is null when the build failed before CreateBattle.
        battle_->StateChanged.Remove(std::exchange(stateChanged_, 0));
        battle_->Target().Damaged.Remove(std::exchange(bossDamaged_, 0));
        battle_->Dispose();
    }
    // The presenter reads the battle, and the shooters aim at its boss: both go first.
    presenter_.reset();
    actors_.reset();
    motion_.reset();
    battle_.reset();
    runLoadout_.reset();
    // Comes after the presenter is gone, as that was built on these renderers. References that no
    // longer resolve are skipped.
    for (const engine::Ref<engine::SpriteRenderer>& renderer : renderers_)
        if (renderer) InGameObjectPool::Release(&renderer->GetGameObject());
    renderers_.clear();
    backdrop_.Disable();
    InGameObjectPool::ReleaseAllUnder(&GetGameObject());
    CombatFeedbackSystem::ReleaseAll();
    cameraZoom_.Restore(GameplayCamera::Main());
}

void WeeklyBossDebugArena::OnBattleStateChanged(WeeklyBossBattleState state) {
    if (!entered_) return;
    // Abandoned marks neither outcome, nor do Ready and Running.
    if (state == WeeklyBossBattleState::TimedOut)
        MarkFailed();
    else if (state == WeeklyBossBattleState::Cleared)
        MarkCleared();
}

void WeeklyBossDebugArena::OnBossDamaged(const BigNumber& amount, DamageTextKind kind) {
    if (!entered_ || amount.IsZero() || !battle_) return;
    // Picks the most exact place known: the last damage point, else the first of the last hits,
    // else the boss's aim position.
    engine::Vector3 point = battle_->Target().AimPosition();
    if (battle_->HasLastDamagePoint())
        point = engine::Vector3(battle_->LastDamagePoint());
    else if (!battle_->LastHits().empty())
        point = engine::Vector3(battle_->LastHits().front().Point);
    point.z = 0;
    DamageTextSystem::Show(amount, &battle_->Target(), point, kind);
}

ENGINE_REGISTER_COMPONENT(WeeklyBossDebugArena, "WeeklyBossDebugArena");

}  // namespace quorbit

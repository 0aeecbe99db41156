// The arena's frame: the intro's start once nothing covers the screen, then the combat step in a fixed
// order, and the player's horizontal movement.
#include <algorithm>
#include <cmath>

#include "actors/PlayerModel.h"
#include "core/loading/LoadingScreen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossIntroRoutine.h"
#include "presentation/GameplayVfxTime.h"
#include "progression/MovementSpeedRules.h"
#include "world/camera/GameplayCamera.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

// Input counts as manual only when its horizontal part is larger than this in either direction, so
// an x of 0.00005 leaves the player on automatic movement.
constexpr float ManualInputThreshold = 0.0001f;

}  // namespace

// Combat steps only between the intro's end and the battle's finish. Before that each frame just
// retries the intro, and afterwards nothing here moves or redraws.
void WeeklyBossDebugArena::Update() {
    if (!entered_ || !built_) return;
    if (IsFinished(battle_->State())) return;
    if (!combatStarted_) {
        TryStartIntro();
        return;
    }
    TickCombat(engine::Time::DeltaTime());
}

void WeeklyBossDebugArena::TryStartIntro() {
    if ((modeSwitching_ && modeSwitching_()) || LoadingScreen::IsOverlayVisible()) return;
    // Update comes here every frame until the scene's CombatStarted callback runs, so a playing
    // intro must not be started again.
    if (engine::RoutineRunner::IsRunning(introRoutine_)) return;
    // The scene carries raw pointers and callbacks into this arena, so the presenter, battle and
    // profile must stay alive while the routine plays.
    WeeklyBossIntroScene scene{
        .Camera = camera_.Get(),
        .Presenter = presenter_.get(),
        .Battle = battle_.get(),
        .Profile = introProfile_.get(),
        .CameraSizeBeforeZoom = cameraZoom_.SizeBeforeZoom(),
        .BattleCameraSize = cameraZoom_.SizeBeforeZoom() * CameraZoomOutScale,
        .IsEntered = [this] { return entered_; },
        .SynchronizeBackdrop = [this] { SynchronizeBackground(); },
        .CombatStarted = [this] { combatStarted_ = true; },
    };
    introRoutine_ = StartRoutine(WeeklyBossIntroRoutine::Play(std::move(scene)));
}

void WeeklyBossDebugArena::TickCombat(float dt) {
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    MovePlayer(dt);
    battle_->Tick(dt, *motion_);
    // A time-out's handler may have left the arena inside the tick.
    if (!entered_) return;
    // Comes after the battle's tick, which may change the target, and before companions and
    // projectiles step, so their lookups meet this frame's grid.
    targets_.RebuildGrid();
    presenter_->Tick(dt);
    actors_->TickCompanions(dt, time);
    projectileTick_.Tick(dt, GameplayVfxTime::Multiplier());
    actors_->SyncViews(time);
    SynchronizeBackground();
}

void WeeklyBossDebugArena::ReadJoystick() {
    const std::optional<engine::Vector2> direction = inputHooks_.Direction();
    // A purely vertical input counts as none. The direction is reduced to -1 or 1, so an x of 0.3
    // moves the player as fast as 1.0.
    playerManualMoving_ = direction && std::fabs(direction->x) > ManualInputThreshold;
    playerManualMoveDirection_ =
        playerManualMoving_ ? engine::Vector3{direction->x > 0 ? 1.0f : -1.0f, 0, 0} : engine::Vector3::Zero();
}

void WeeklyBossDebugArena::MovePlayer(float dt) {
    ReadJoystick();
    PlayerModel* player = actors_ ? actors_->Player() : nullptr;
    if (!player) return;
    dt = std::max(dt, 0.0f);
    engine::Vector3 position = actors_->PlayerPosition();
    if (playerManualMoving_) {
        // Dropping the smoothing velocity makes the next automatic movement start from rest
        // instead of carrying on at an old speed.
        playerAutoXVelocity_ = 0;
        position.x += dt * MovementSpeedRules::ManualContentSpeed(player->MoveSpeed()) * playerManualMoveDirection_.x;
    } else if (!battle_ || battle_->Target().IsBroken()) {
        playerAutoXVelocity_ = 0;
    } else {
        // The goal is held inside the bounds first, so the smoothing slows down at the edge
        // instead of pushing against it. MoveSpeed caps the follow speed.
        const float goal = std::clamp(battle_->Target().AimPosition().x, playerMoveBounds_.x, playerMoveBounds_.XMax());
        position.x = engine::Mathf::SmoothDamp(position.x, goal, playerAutoXVelocity_,
                                               StageFieldTuning::AirShooterAutoSmoothTime(), player->MoveSpeed(), dt);
    }
    position.x = std::clamp(position.x, playerMoveBounds_.x, playerMoveBounds_.XMax());
    actors_->SetPlayerPosition(position);
}

void WeeklyBossDebugArena::SynchronizeBackground() { backdrop_.Synchronize(GameplayCamera::Main()); }

}  // namespace quorbit

/*
 * Runs the field frame by frame. `Update` first lets `GuardStep` hold play during preparation,
 * boss intro, finish or loading, then counts down the timer and hands over to the air shooter or
 * circular tick. Both modes update targets first, check for a clear, settle the current target and
 * end in `TickCombat`, which moves companions and projectiles before syncing views and camera.
 * Each outcome is also reported to the debug state.
 */
#include "stage/StageField.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include "actors/PlayerModel.h"
#include "engine/core/Time.h"
#include "presentation/GameplayVfxTime.h"
#include "progression/WeaponInstance.h"
#include "progression/Weapons.h"
#include "projectiles/ProjectileSystem.h"
#include "stage/IAirShooterControl.h"
#include "stage/IBossContent.h"
#include "stage/IContentLineStream.h"
#include "stage/IInvasionContent.h"
#include "stage/IStageCameraFollow.h"
#include "stage/IStageFieldServices.h"
#include "stage/PrimaryPointer.h"
#include "stage/StageTargetTouch.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/camera/StageCameraView.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void StageField::Update() {
    // Comes before the timer, so the countdown stands still while a stage is prepared, introduced,
    // loading or finished.
    if (GuardStep()) return;
    const float multiplier = GameplaySpeedMultiplier();
    // The boosted time drives the timer and combat alike: at a multiplier of 2, a 0.02 second
    // frame counts as 0.04.
    const float dt = engine::Time::DeltaTime() * multiplier;
    const auto time = static_cast<float>(engine::Time::TimeSinceStart());
    if (IsTimed()) {
        remaining_ -= dt;
        // Tested before the player and target steps, so a stage that runs out of time can't be
        // cleared in the same frame.
        if (remaining_ <= 0) {
            TimeOut();
            return;
        }
    }
    PlayerModel* player = Player();
    if (!player) {
        HideTargetIndicator();
        UpdatePlayerDebug(nullptr, 0, false, "No Player");
        return;
    }
    if (Type == ContentType::Idle) backgroundController_.SetWorldMotion(0, multiplier * player->MoveSpeed());
    if (AirShooterMode()) {
        TickAirShooter(dt, time);
    } else {
        TickCircular(dt, time);
    }
}

bool StageField::GuardStep() {
    std::string_view state;
    float standRange = 0;
    // The order sets the priority: a finished stage reports its finish state even while content is
    // switching.
    if (preparingStage_) {
        state = "Preparing";
    } else if (bossContentIntroActive_) {
        state = "Boss Intro";
    } else if (finished_) {
        // The view points into `finishState_`, which stays unchanged until the debug state has
        // copied the text.
        state = finishState_.empty() ? std::string_view("Finished") : std::string_view(finishState_);
    } else if (services_->IsContentSwitching()) {
        state = "Loading";
        standRange = PlayerStandRange();
    } else {
        return false;
    }
    HideTargetIndicator();
    UpdatePlayerDebug(nullptr, standRange, false, state);
    return true;
}

float StageField::GameplaySpeedMultiplier() const {
    // Only Idle can be boosted; other content runs at normal speed, so its time limits stay real
    // seconds of frame time.
    return Type == ContentType::Idle ? services_->GameplaySpeedMultiplier() : 1.0f;
}

void StageField::TickAirShooter(float dt, float time) {
    // Relies on `Update` having found a player, so neither the actors nor the player are checked
    // again here.
    actors_->Player()->Boosting = false;
    if (airShooter_) airShooter_->UpdateAirShooterCameraSize(dt);
    TickStageTargets(dt);
    if (airShooter_) {
        // Input comes before automatic targeting and movement, so this frame's input can take
        // effect in both.
        airShooter_->HandleAirShooterInput();
        airShooter_->UpdateAirShooterAutoTarget(dt);
        airShooter_->AdvanceAirShooterPlayer(dt);
        airShooter_->UpdateAirShooterWave(dt);
    }
    if (contentLineStream_) contentLineStream_->UpdateContentLineStream(dt);
    if (invasionContent_) invasionContent_->TickInvasionCombat(dt, time);
    // The steps above can end the stage. Shots they left behind are cleared, and the rest of the
    // frame is skipped so that nothing fights on in a finished stage.
    if (finished_) {
        ProjectileSystem::ClearUnder(&GetGameObject());
        return;
    }
    // Selectable targets are refreshed only once no wave intro is pending.
    if (airShooter_ && airShooter_->AirWaveIntroPending() <= 0) airShooter_->RefreshAirShooterWaveSelectableTargets();
    // Ahead of target selection and combat, so no more shots or movement follow once the last
    // target is broken.
    if (ClearWhenAllTargetsBroken()) return;
    TargetModel* target = CurrentTarget();
    // The air shooter fires straight ahead and shows no indicator.
    HideTargetIndicator();
    actors_->ClearPlayerAimOverride();
    UpdatePlayerDebug(target, PlayerStandRange(), false, target ? "Shooter: Firing Line" : "Shooter: Advancing");
    TickCombat(dt, time);
}

void StageField::TickCircular(float dt, float time) {
    PlayerModel& player = *actors_->Player();
    player.Boosting = false;
    TickStageTargets(dt);
    // Before `CurrentTarget` is asked, so a tap can steer this same frame.
    TouchTarget();
    if (ClearWhenAllTargetsBroken()) return;
    actors_->ClearPlayerAimOverride();
    if (TargetModel* target = CurrentTarget()) {
        const float range = PlayerStandRange();
        ShowTargetIndicator(target);
        const engine::Vector3 aim = target->AimPosition();
        // Compares squares to avoid a root: at range 3 a distance of 4 gives 16 > 9 and the player
        // moves. A distance exactly equal to the range counts as in range.
        if ((aim - player.Position).SqrMagnitude() > range * range) {
            UpdatePlayerDebug(target, range, true, "Moving To Target");
            player.MoveTowards(aim, dt);
        } else {
            UpdatePlayerDebug(target, range, false, "In Range: Stopped");
            // Attack power is damage per second here: 10 power over a 0.02 second step deals 0.2,
            // so the total does not depend on the frame rate.
            if (playerContactDamage_) target->Damage(player.AttackPower() * dt);
        }
    } else {
        // Alive targets none of which is selectable yet: ask again next frame.
        HideTargetIndicator();
        targetSelector_.ClearCache();
        UpdatePlayerDebug(nullptr, PlayerStandRange(), false, "No Target: Retrying");
    }
    TickCombat(dt, time);
}

void StageField::TouchTarget() {
    const std::optional<engine::Vector2> press = PrimaryPointer::Press();
    // Presses on the interface are ignored, so using a button does not also pick the target behind
    // it.
    if (!press || PrimaryPointer::OverInterface(*press)) return;
    // Without a camera no screen point maps onto the field.
    const engine::Camera* camera = MainCamera();
    if (!camera) return;
    TargetModel* touched = StageTargetTouch::Pick(targets_, StageCameraView::ScreenToFieldPoint(*camera, *press));
    if (!touched) return;
    // A press that hits no target returns above, so the earlier manual choice is kept.
    targetSelector_.SetManualTarget(touched);
    ShowTargetIndicator(touched);
}

void StageField::TickStageTargets(float dt) {
    // Taken before the boss and view steps, so they run with this frame's progress.
    UpdatePlayerProgressFloor();
    if (boss_) {
        boss_->Tick(dt);
        // The hit queries find the boss where it went.
        targets_.RebuildGrid();
    }
    if (bossContent_ && StageTargetServices::Current().UsesBossChase(Type)) bossContent_->TickBossChaseContent(dt);
    UpdateVirtualizedTargetViews(false);
    StartPendingTargetIntros();
}

bool StageField::ClearWhenAllTargetsBroken() {
    if (!AllTargetsBroken()) return false;
    HideTargetIndicator();
    // Reported before the sequence starts, because the sequence may set a finish label of its own
    // that must not be overwritten.
    UpdatePlayerDebug(nullptr, PlayerStandRange(), false, "All Targets Broken");
    StartStageClearSequence();
    return true;
}

void StageField::TickCombat(float dt, float time) {
    TickCompanions(dt, time);
    TickProjectiles(dt);
    // Views are synced after companions and projectiles have moved, so they show this frame's
    // positions, and the camera follows last.
    SyncViews(dt, time);
    FollowCamera();
}

// Gameplay time and the effect speed are passed separately, so effects can run at their own rate.
void StageField::TickProjectiles(float dt) { projectileTick_.Tick(dt, GameplayVfxTime::Multiplier()); }

void StageField::SyncViews(float dt, float time) {
    TickTargetViews(dt);
    if (actors_) actors_->SyncViews(time);
    SyncTargetIndicator();
}

void StageField::FollowCamera() {
    // The camera keeps the frame's own pace: the time boost speeds up play, not the view.
    if (cameraFollow_) cameraFollow_->Follow(engine::Time::DeltaTime());
}

float StageField::PlayerStandRange() {
    const std::optional<WeaponInstance> weapon = Weapons::TryFirstEquipped();
    // Without an equipped weapon a default instance fills the parameter, and the flag tells the
    // calculation not to treat it as real.
    return CombatTuning::StandRange(weapon.value_or(WeaponInstance{}), weapon.has_value(),
                                    StageFieldTuning::ContactRange());
}

void StageField::UpdatePlayerDebug(TargetModel* target, float standRange, bool moving, std::string_view state) {
    const PlayerModel* player = Player();
    debug_.Update({.Stage = stage_,
                   .PlayerPosition = player ? std::optional(player->Position) : std::nullopt,
                   .Target = target,
                   .StandRange = standRange,
                   .Moving = moving,
                   .State = state,
                   .AliveTargets = targets_.AliveCount(),
                   .AliveWithoutView = targets_.AliveWithoutViewCount()},
                  logPlayerStateChanges_);
}

void StageField::UpdatePlayerProgressFloor() {
    const PlayerModel* player = Player();
    if (!player) return;
    // Only movement along the path counts: from start (0, 0) with direction (0, 1), a player at
    // (2, 5) has progress 5. Stepping back to (2, 3) leaves the floor at 5, because the maximum is
    // kept.
    const float progress = engine::Vector3::Dot(player->Position - StartPosition(), PathDirection());
    playerProgressFloor_ = std::max(playerProgressFloor_, progress);
}

}  // namespace quorbit

/*
 * Ends a stage, by timeout, clear or failure. Each path sets `finished_`, which makes the frame
 * update stop playing the stage, then releases projectiles and effects. An Idle stage on a path
 * flies the player off screen in `StageClear`, other clears are marked at once, and failures wait
 * for the result presentation in `StageFailure`. Both routines carry the generation they started
 * with and give up when `generation_` moves on, so a stale routine can't finish a newer stage.
 */
#include "stage/StageField.h"

#include <algorithm>
#include <cmath>
#include "actors/PlayerModel.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/InGameObjectPool.h"
#include "progression/Stage.h"
#include "projectiles/ProjectileSystem.h"
#include "stage/IStageFieldServices.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

constexpr float ExitViewportMargin = 0.15f;
constexpr float ExitAimDistance = 10;
constexpr float ExitAimTurnSpeed = 1440;  // degrees a second

// Fast start, slow finish: t = 0.5 already gives 1 - 0.5^3 = 0.875. The clamp covers the last
// flight step, where elapsed time can overshoot the duration.
float EaseOutCubic(float t) { return 1 - std::pow(1 - std::clamp(t, 0.0f, 1.0f), 3.0f); }

}  // namespace

void StageField::TimeOut() {
    // Set before anything else, so a later clear request returns at its first check.
    finished_ = true;
    // For some content types surviving until the end counts as success; these are marked cleared
    // directly, without a result presentation.
    if (services_->IsTimeOverSuccess(Type)) {
        finishState_ = "Cleared: Time";
        UpdatePlayerDebug(nullptr, 0, false, finishState_);
        ReleaseFinishedStageEffects();
        MarkCleared();
        return;
    }
    finishState_ = "Failed: Time";
    UpdatePlayerDebug(nullptr, 0, false, finishState_);
    if (Type == ContentType::Idle) services_->TrackLevelTimeout(stage_);
    StartStageFailureSequence();
}

void StageField::StartStageClearSequence() {
    if (finished_) return;
    // Zero alive targets is also what a failed or empty setup looks like, so both cases are turned
    // into failures before the alive count is trusted as a win.
    if (targetSetupFailed_) {
        FailStage("Failed: Missing Target Data");
        return;
    }
    if (targetCount_ == 0) {
        FailStage("Failed: Empty Targets");
        return;
    }
    if (targets_.AliveCount() > 0) {
        // The stage goes on, so the cached selection is dropped to let the next lookup choose
        // among the targets still alive.
        targetSelector_.ClearCache();
        engine::Log::Warning(
            engine::Format("[StageField] Clear requested while targets are still alive. stage={0} "
                           "alive={1}",
                           Stage::Label(stage_), targets_.AliveCount()));
        return;
    }
    finished_ = true;
    finishState_ = "Clearing";
    ClearTargetSelection();
    ReleaseFinishedStageEffects();
    // Only Idle on a non-circular field gets the exit flight; everything else finishes within this
    // call.
    if (Type != ContentType::Idle || Circular()) {
        finishState_ = "Cleared";
        MarkCleared();
        return;
    }
    services_->PrepareOnlineStageAdvance();
    services_->BeginResultPresentation(true);
    stageClearRoutine_ = StartRoutine(StageClear(generation_));
}

void StageField::FailStage(const std::string& label) {
    finished_ = true;
    finishState_ = label;
    UpdatePlayerDebug(nullptr, 0, false, label);
    StartStageFailureSequence();
}

void StageField::StartStageFailureSequence() {
    ReleaseFinishedStageEffects();
    services_->BeginResultPresentation(false);
    // Shares its handle with the clear routine, so `StopStageClearRoutine` stops whichever of the
    // two is stored.
    stageClearRoutine_ = StartRoutine(StageFailure(generation_));
}

void StageField::StopStageClearRoutine() {
    // The handle is emptied before the stop, so a repeated call finds nothing to stop.
    if (stageClearRoutine_.Valid()) StopRoutine(std::exchange(stageClearRoutine_, {}));
}

void StageField::ReleaseFinishedStageEffects() {
    ProjectileSystem::ClearUnder(&GetGameObject());
    ReleaseTargetIndicator();
    InGameObjectPool::ReleaseAllUnder(&VfxRoot());
    CombatFeedbackSystem::ReleaseAll();
}

void StageField::HoldCamera(engine::Vector3 position) {
    if (engine::Camera* camera = MainCamera()) camera->GetTransform().SetPosition(position);
}

engine::Routine StageField::StageClear(int generation) {
    // The pause keeps its length under the time boost; the flight does not.
    if (StageFieldTuning::StageClearPause() > 0) co_await engine::WaitSeconds{StageFieldTuning::StageClearPause()};
    // The field may have moved to another stage during the wait, so the generation is compared
    // before any state is touched.
    if (generation_ != generation) co_return;

    const engine::Vector3 direction = PathDirection();
    const engine::Vector3 from = PlayerPositionOrStart();
    // Without actors the exit falls back to a fixed distance along the path.
    const engine::Vector3 to = actors_ ? actors_->PlayerExitPosition(MainCamera(), direction, ExitViewportMargin)
                                       : from + direction * StageFieldTuning::StageClearExitDistance();
    const engine::Camera* camera = MainCamera();
    // Remembered once and reapplied each frame, so the camera stays put while the player flies out
    // of view.
    const engine::Vector3 cameraHold = camera ? camera->GetTransform().Position() : engine::Vector3{};
    if (actors_) {
        actors_->SetPlayerAimOverride(
            [this, direction] {
                // Reads the position at each call, so the aim point stays 10 units ahead of the
                // moving player instead of being overtaken.
                const PlayerModel* current = Player();
                return (current ? current->Position : engine::Vector3{}) + direction * ExitAimDistance;
            },
            ExitAimTurnSpeed);
    }

    engine::Vector3 placed = from;
    const auto placePlayer = [&](engine::Vector3 position) {
        if (PlayerModel* current = Player()) current->Position = position;
        // Companions move by the change since the last placement, not by the whole offset: player
        // steps from 0 to 3 and then 5 shift them by 3 and 2. `actors_` must exist, which the
        // callers check.
        actors_->TranslateCompanionsForPresentation(position - placed);
        placed = position;
    };
    const float duration = StageFieldTuning::StageClearExitDuration();
    // A duration of 0 skips the loop, and with it the division by `duration`; the placement after
    // it still puts the player at the exit.
    for (float elapsed = 0; elapsed < duration;) {
        // Scaled by the boost: at a multiplier of 2, a duration of 1 takes half a second of frame
        // time.
        const float step = engine::Time::DeltaTime() * GameplaySpeedMultiplier();
        elapsed += step;
        const float t = EaseOutCubic(elapsed / duration);
        if (generation_ != generation) co_return;
        if (actors_) placePlayer(from + (to - from) * t);
        TickProjectiles(step);
        HoldCamera(cameraHold);
        SyncViews(0, static_cast<float>(engine::Time::TimeSinceStart()));
        co_await engine::WaitFrame{};
    }
    // Lands on the exact end point, whatever the last eased step gave.
    if (actors_) placePlayer(to);
    HoldCamera(cameraHold);
    SyncViews(0, static_cast<float>(engine::Time::TimeSinceStart()));

    // The targets are checked again because time has passed since the clear was requested; if one
    // is alive, the stage is not marked cleared.
    if (generation_ != generation || !AllTargetsBroken()) co_return;
    while (services_->IsResultPresentationPlaying()) {
        co_await engine::WaitFrame{};
        if (generation_ != generation) co_return;
    }
    finishState_ = "Cleared";
    // The handle is emptied before the stage is marked, so a stop request arising from
    // `MarkCleared` would find no routine.
    stageClearRoutine_ = {};
    MarkCleared();
}

engine::Routine StageField::StageFailure(int generation) {
    while (services_->IsResultPresentationPlaying()) {
        // Checked after each frame's wait too, so a change of stage ends the routine even while
        // the presentation is still playing.
        if (generation_ != generation) co_return;
        co_await engine::WaitFrame{};
    }
    if (generation_ != generation) co_return;
    stageClearRoutine_ = {};
    MarkFailed();
}

}  // namespace quorbit

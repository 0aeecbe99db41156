/*
 * Carries a stage from entry through preparation to teardown. Entering and restarting reset the
 * run's state and start a routine that fills the object pools over several frames, then builds the
 * floor, player, companions and targets in one go. Entering, restarting and leaving each raise
 * generation_, and the routine compares it with the number it was started with, so an outdated run
 * stops before it builds anything. Boss content may add an intro after the build, which runs in
 * the same routine.
 */
#include "stage/StageField.h"

#include <algorithm>
#include <exception>
#include "actors/PlayerModel.h"
#include "core/loading/LoadingScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/InGameObjectPool.h"
#include "progression/Weapons.h"
#include "projectiles/ProjectileSystem.h"
#include "stage/IAirShooterControl.h"
#include "stage/IBossContent.h"
#include "stage/IInvasionContent.h"
#include "stage/IMilkyWayContent.h"
#include "stage/IStageCameraFollow.h"
#include "stage/IStageFieldServices.h"
#include "stage/StageGameplayBand.h"
#include "world/camera/GameplayCamera.h"
#include "world/combat/CombatCellTargetRegistry.h"

namespace quorbit {

namespace {

// With these values the progress leaves 0.08 and gains 0.015 per prewarm frame, so it meets the
// 0.72 cap on the 43rd frame; a longer prewarm simply stays there.
constexpr float PrepareStartProgress = 0.08f;
constexpr float PrepareStepProgress = 0.015f;
constexpr float PrewarmEndProgress = 0.72f;
constexpr float SetupProgress = 0.78f;

void LogPrepareError(const std::exception& error) {
    engine::Log::Error(std::string("[StageField] Stage preparation failed: ") + error.what());
}

}  // namespace

void StageField::OnEnter() {
    projectileTick_.Take();
    finished_ = false;
    remaining_ = timeLimit_;
    ++generation_;
    finishState_.clear();
    StopStageClearRoutine();
    floorArea_ = {};
    hasFloorArea_ = false;
    ResetStageStart();
    EnsureTargetIntros();
    ClearTargetIntros();
    targetViewScanIndex_ = 0;
    ClearTargetSelection();
    camera_ = GameplayCamera::Main();
    if (bossContent_) bossContent_->RestoreBossContentCamera();
    EnsureActors();
    EnsureTargetManager();
    EnsureTargetIndicator();
    ConfigureCameraBackground();
    ApplyTargetPlacementBounds();
    StageFieldCameraController::ResetRoll(MainCamera());
    BeginPrepareStage(false);
    // Removing the old handler first keeps a second entry without an exit from registering two,
    // which would rebuild the companions twice per weapon change.
    Weapons::Changed().Remove(weaponsChanged_);
    weaponsChanged_ = Weapons::Changed().Add([this] { RebuildCompanions(); });
}

void StageField::RestartStage(const StageFieldConfig& config) {
    Configure(config);
    RestartStage();
}

void StageField::RestartStage() {
    // Raised before anything is released, so a preparation still waiting from the previous run
    // can't go on to build into the new one.
    ++generation_;
    StopStageClearRoutine();
    if (bossContent_) bossContent_->RestoreBossContentCamera();
    finished_ = false;
    remaining_ = timeLimit_;
    finishState_.clear();
    EnsureTargetManager();
    EnsureTargetIntros();
    EnsureTargetIndicator();
    ClearTargetIntros();
    ClearTargetSelection();
    targetViewScanIndex_ = 0;
    // The player is not released here: BeginPrepareStage(true) below lets FinishStageSetup move
    // the existing one back to the start.
    ReleaseStageObjects();
    ReleaseCompanions();
    // The field's own floor stays until the next one is built.
    ResetStageStart();
    ConfigureCameraBackground();
    ApplyTargetPlacementBounds();
    BeginPrepareStage(true);
}

// Stops both routines and the weapon handler before releasing objects, so none of them can build
// or spawn into a field that is being emptied. Unlike a restart, it releases everything pooled
// under the field's own object.
void StageField::OnExit() {
    ++generation_;
    StopStageClearRoutine();
    StopPrepareStageRoutine();
    // The exchange leaves 0 behind, so OnDestroy doesn't pass the id of a handler that is already
    // gone.
    Weapons::Changed().Remove(std::exchange(weaponsChanged_, 0));
    StageFieldCameraController::ResetRoll(MainCamera());
    RestoreContentCameras();
    ReleaseTargetIndicator();
    if (actors_) actors_->ReleaseFollowers();
    ClearTargetIntros();
    ReleaseScrollingBackground();
    ProjectileSystem::ClearUnder(&GetGameObject());
    ReleaseTargetsOnly();
    InGameObjectPool::ReleaseAllUnder(&GetGameObject());
    CombatFeedbackSystem::ReleaseAll();
    projectileTick_.Release();
}

// The weapon handler captures this, so it has to be removed before the object goes, even when
// OnExit didn't run first.
void StageField::OnDestroy() {
    StopPrepareStageRoutine();
    StopStageClearRoutine();
    Weapons::Changed().Remove(std::exchange(weaponsChanged_, 0));
    RestoreContentCameras();
}

void StageField::RestoreContentCameras() {
    if (invasionContent_) invasionContent_->RestoreInvasionCameraZoom();
    if (cameraFollow_) cameraFollow_->RestoreMilkyWayCameraZoom();
    if (bossContent_) bossContent_->RestoreBossContentCamera();
    CancelBossContentIntro();
}

// Puts the start back to the layout's default. Invasion replaces it later in FinishStageSetup, so
// a start read between the two is the default one.
void StageField::ResetStageStart() {
    stageStartPosition_ = targetLayout_.DefaultStartPosition();
    if (airShooter_) airShooter_->ResetAirShooterInput();
    if (bossContent_) bossContent_->ResetBossChaseMotion();
    targetLayout_.ClearFloorArea();
    targetLayout_.SetStageStartPosition(stageStartPosition_);
    playerProgressFloor_ = 0;
}

void StageField::ConfigureCameraBackground() {
    StageFieldCameraController::Configure(MainCamera());
    ApplyContentCameraZooms();
}

void StageField::ApplyContentCameraZooms() {
    if (invasionContent_) invasionContent_->ApplyInvasionCameraZoom();
    if (cameraFollow_) cameraFollow_->ApplyMilkyWayCameraZoom();
}

// The stop comes first because it resets preparingStage_ and the progress when it ends a running
// routine; setting them earlier would lose them.
void StageField::BeginPrepareStage(bool keepPlayer) {
    StopPrepareStageRoutine();
    preparingStage_ = true;
    prepareProgress_ = 0;
    prepareStageRoutine_ = StartRoutine(PrepareStage(generation_, keepPlayer));
}

engine::Routine StageField::PrepareStage(int generation, bool keepPlayer) {
    // Leaves prepareProgress_ alone, so after a failure it stays at the last value reached.
    const auto end = [this] {
        preparingStage_ = false;
        prepareStageRoutine_ = {};
    };
    prepareProgress_ = PrepareStartProgress;
    try {
        StagePrewarm prewarm = PrewarmPools();
        while (prewarm.Step()) {
            if (generation_ != generation) break;
            prepareProgress_ = std::min(prepareProgress_ + PrepareStepProgress, PrewarmEndProgress);
            co_await engine::WaitFrame{};
        }
        // Reached both after the break and after a prewarm that ended on its own; in either case
        // an outdated run must not reach FinishStageSetup.
        if (generation_ != generation) {
            end();
            co_return;
        }
        // There is no wait between here and the final 1, so a later frame sees 0.78 only when the
        // setup has thrown.
        prepareProgress_ = SetupProgress;
        FinishStageSetup(keepPlayer);
    } catch (const std::exception& error) {
        LogPrepareError(error);
        end();
        co_return;
    }
    // The stage counts as prepared before the boss intro starts, while prepareStageRoutine_ stays
    // set so that StopPrepareStageRoutine can still end the intro.
    prepareProgress_ = 1;
    preparingStage_ = false;

    if (bossContent_ && bossContent_->ShouldPlayBossContentIntro()) {
        bossContentIntroActive_ = true;
        // Holds the intro back while contents are switching or the loading overlay covers the
        // screen. The generation test ends the wait when the stage is restarted or left.
        while (generation_ == generation && (services_->IsContentSwitching() || LoadingScreen::IsOverlayVisible())) {
            co_await engine::WaitFrame{};
        }
        if (generation_ == generation) {
            // The stage is already built at this point, so a failing intro is logged and the
            // routine carries on to its normal end.
            try {
                co_await bossContent_->PlayBossContentIntro(generation);
            } catch (const std::exception& error) {
                LogPrepareError(error);
            }
        }
    }
    CancelBossContentIntro();
    prepareStageRoutine_ = {};
}

void StageField::StopPrepareStageRoutine() {
    // A routine that has already ended keeps its results: the progress stays at 1 instead of
    // falling back to 0.
    if (!engine::RoutineRunner::IsRunning(prepareStageRoutine_)) return;
    StopRoutine(std::exchange(prepareStageRoutine_, {}));
    preparingStage_ = false;
    prepareProgress_ = 0;
    CancelBossContentIntro();
}

// The flag makes repeated calls harmless: the content is told to cancel once per started intro,
// though several teardown paths come through here.
void StageField::CancelBossContentIntro() {
    if (bossContentIntroActive_ && bossContent_) bossContent_->CancelBossContentIntro();
    bossContentIntroActive_ = false;
}

// The order matters: the start position is settled before the floor and player use it, targets
// exist before the waves and the grid are set up, and the camera is moved to its place before the
// combat grid is captured from it. Views are attached and synced last.
void StageField::FinishStageSetup(bool keepPlayer) {
    ApplyContentCameraZooms();
    if (Type == ContentType::Invasion && invasionContent_) {
        // Only the z of the default start is handed over; the content decides the rest of the
        // position.
        stageStartPosition_ = invasionContent_->InvasionInitialPlayerPosition(stageStartPosition_.z);
        targetLayout_.SetStageStartPosition(stageStartPosition_);
    }
    BuildFloor();
    SetupScrollingBackground();
    // A restart that finds no player falls through to spawning one.
    if (PlayerModel* player = Player(); keepPlayer && player) {
        player->Position = StartPosition();
    } else {
        SpawnPlayer();
    }
    SpawnCompanions();
    SpawnTargets();
    if (airShooter_) airShooter_->InitializeAirShooterWaves();
    targets_.RebuildGrid();
    FollowCameraImmediate();
    if (OmnidirectionalContentCombat()) {
        const PlayerModel* player = Player();
        StageGameplayBand::CaptureOmnidirectionalCombatGrid(MainCamera(), player ? player->Position.z : 0);
    }
    UpdateVirtualizedTargetViews(true);
    SyncViews(0, static_cast<float>(engine::Time::TimeSinceStart()));
    if (Type == ContentType::Idle) services_->TrackLevelAttempt(stage_);
}

void StageField::ReleaseStageObjects() {
    ProjectileSystem::ClearUnder(&GetGameObject());
    ReleaseTargetsOnly();
    InGameObjectPool::ReleaseAllUnder(&ProjectileRoot());
}

void StageField::ReleaseTargetsOnly() {
    // Break handlers go first, so a target can't report into OnTargetBroken while its view and
    // model are being released.
    RemoveBreakHandlers();
    InGameObjectPool::ReleaseAllUnder(&TargetRoot());
    InGameObjectPool::ReleaseAllUnder(&BossRoot());
    targets_.Clear();
    // The registry holds the released targets by pointer: spread and laser aims must not find them.
    CombatCellTargetRegistry::Clear();
    boss_.reset();
    // Without a context UpdateVirtualizedTargetViews returns at once, so no view is attached until
    // the next spawn.
    targetSpawnContext_.reset();
    airFormationSequence_.reset();
    if (airShooter_) airShooter_->ReleaseAirShooterWaves();
    if (milkyWayContent_) milkyWayContent_->ResetMilkyWayRuntime();
    ClearTargetSelection();
}

}  // namespace quorbit

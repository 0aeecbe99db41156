#pragma once
// The field of the idle stage and of every reward mode. It is configured with a stage description,
// entered, prepared across frames (pools prewarmed, then the stage built), played frame by frame, and
// ends each stage once, cleared or failed; a restart or an exit changes the stage generation, which
// ends every routine of the old stage at its next step without effect. Every layout but Circular is
// played as the air shooter. Main thread only.
//
// The class is split by topic over several files: StageField.cpp (construction, configuration,
// reports), StageFieldLifecycle.cpp (enter, restart, exit, prepare, release), StageFieldFrame.cpp (the
// per-frame step), StageFieldFinish.cpp (clear and failure), StageFieldActors.cpp (actors and pool
// prewarm), and the three sections marked below.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include "actors/ICombatActorController.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileTickClaim.h"
#include "stage/MapModule.h"
#include "stage/StageFieldDebugState.h"
#include "stage/StagePoolBudget.h"
#include "stage/StageTargetSelector.h"
#include "stage/backdrop/StageScrollingBackgroundController.h"
#include "stage/spawning/IBossBehavior.h"
#include "stage/spawning/TargetViewVirtualizer.h"
#include "world/camera/StageCameraPath.h"
#include "world/camera/StageFieldCameraController.h"
#include "world/config/StageFieldConfig.h"
#include "world/floor/MapFloorArea.h"
#include "world/formations/StageTargetLayout.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetFieldCore.h"

namespace engine {
class Camera;
}

namespace quorbit {

class IAirShooterControl;
class IBossContent;
class IContentLineStream;
class IInvasionContent;
class IMilkyWayContent;
class IStageBackdropLayout;
class IStageCameraFollow;
class IStageFieldServices;
class PlayerModel;
class StageFormationSequence;
class StageTargetIntroController;
class StageTargetManager;
class StageTargetRules;
struct StageTargetSpawnContext;
class TargetIndicatorController;
class TargetModel;
class TargetView;

class StageField : public MapModule, public ITargetField {
public:
    StageField();
    ~StageField() override;
    StageField(const StageField&) = delete;
    StageField& operator=(const StageField&) = delete;

    // The collaborators later work supplies; each may be replaced before the field is entered. Without
    // an actor factory the field has no actors (and reports "No Player"); without air-shooter control,
    // camera follow, boss content, invasion, milky way or line stream those steps are skipped.
    void SetServices(std::shared_ptr<IStageFieldServices> services);
    void SetActorControllerFactory(CombatActorControllerFactory factory);
    void SetAirShooterControl(std::shared_ptr<IAirShooterControl> control);
    void SetCameraFollow(std::shared_ptr<IStageCameraFollow> follow);
    void SetBossContent(std::shared_ptr<IBossContent> boss);
    void SetInvasionContent(std::shared_ptr<IInvasionContent> invasion);
    void SetMilkyWayContent(std::shared_ptr<IMilkyWayContent> milkyWay);
    void SetContentLineStream(std::shared_ptr<IContentLineStream> lineStream);
    // The installed collaborators, for one another; none when not installed.
    IAirShooterControl* AirShooter() const { return airShooter_.get(); }
    IBossContent* BossContent() const { return bossContent_.get(); }
    IInvasionContent* InvasionContent() const { return invasionContent_.get(); }
    IMilkyWayContent* MilkyWayContent() const { return milkyWayContent_.get(); }
    IContentLineStream* ContentLineStream() const { return contentLineStream_.get(); }

    // ---- Reports (StageField.cpp)
    bool IsTimed() const override { return timeLimit_ > 0; }
    float TimeLimit() const override { return timeLimit_; }
    float RemainingTime() const override { return remaining_; }
    // Invasion: the session's progress; Boss: the first boss's health ratio; else the broken share.
    float Progress() const override;
    int StageIndex() const override { return stage_; }
    bool IsPreparing() const override { return preparingStage_; }
    float PrepareProgress() const override { return preparingStage_ ? prepareProgress_ : 1.0f; }
    int Generation() const override { return generation_; }
    // Label of how the stage ended; empty while it runs.
    const std::string& FinishState() const { return finishState_; }
    bool Finished() const { return finished_; }
    const StageFieldDebugState& Debug() const { return debug_; }
    // Switches on the state log; set in the field template ("logPlayerStateChanges").
    void SetFields(const nlohmann::json& fields);

    // ---- Configuration (StageField.cpp)
    // Takes a stage description (clamped, air-shooter overrides on every layout but Circular); the
    // running stage is untouched, the next preparation builds from it. Reads Type as it stands.
    void Configure(const StageFieldConfig& config);

    // ---- Lifecycle (StageFieldLifecycle.cpp)
    // The field runs the combat from enter to exit: it holds the projectile tick in between.
    void OnEnter() override;
    void OnExit() override;
    // A following stage on the entered field: configures, then restarts with the player kept.
    void RestartStage(const StageFieldConfig& config);

    // ---- Clear and failure (StageFieldFinish.cpp)
    // Clears the stage once every target is broken; fails it without target data or targets;
    // otherwise refuses with a warning and the stage goes on. Nothing once the stage has ended.
    void StartStageClearSequence();

    // ---- Layout (forwarded to the target layout)
    engine::Vector3 StartPosition() const { return targetLayout_.StartPosition(); }
    engine::Vector3 PathDirection() const { return targetLayout_.PathDirection(); }
    engine::Vector3 PathRight() const { return targetLayout_.PathRight(); }
    float FieldSpan() const { return targetLayout_.FieldSpan(); }
    float DiagonalContentWidth() const { return targetLayout_.DiagonalContentWidth(); }
    float DiagonalContentHeight() const { return targetLayout_.DiagonalContentHeight(); }
    float VerticalContentLength() const { return targetLayout_.VerticalContentLength(); }
    float VerticalContentWidth() const { return targetLayout_.VerticalContentWidth(); }
    engine::Vector3 TargetPosition(int index, bool boss) { return targetLayout_.TargetPosition(index, boss); }
    bool Circular() const { return layout_ == StageFieldLayout::Circular; }
    bool AirShooterMode() const { return !Circular(); }
    bool WideVerticalLayout() const { return !Circular() && !useDiagonalRightLayout_; }
    bool HorizontalPath() const {
        return !useDiagonalRightLayout_ && (direction_ == StageDirection::Right || direction_ == StageDirection::Left);
    }
    bool OmnidirectionalContentCombat() const {
        return Type == ContentType::Boss || Type == ContentType::MilkyWay || Type == ContentType::Invasion;
    }
    // An air-shooter field whose targets come in formation waves: Idle and the contents whose pattern says so.
    bool AirFormationWaveMode() const;
    // An air-shooter field whose content brings its targets as a line stream.
    bool AirContentLineStreamMode() const;
    const StageTargetLayoutConfig& LayoutConfig() const { return targetLayout_.Config(); }
    // The gameplay camera, fetched again whenever it is missing.
    engine::Camera* MainCamera();

    // ---- Actors and pool budget (StageFieldActors.cpp)
    // Companions count from 1; offsets from the player.
    engine::Vector3 CompanionOffset(int companion) const;
    static engine::Vector3 AirShooterCompanionOffset(int companion);
    ICombatActorController* Actors() const { return actors_.get(); }

    // ---- Queries and breaks (StageFieldQueries.cpp, field-spawn)
    TargetModel* Nearest(engine::Vector3 origin) override;
    TargetModel* Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) override;
    TargetModel* NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) override;
    TargetModel* NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) override;
    bool TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width, TargetExclusions excluded,
                     TargetModel*& target, engine::Vector3& point) override;
    bool TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width, TargetExclusions excluded,
                              TargetModel*& target, engine::Vector3& point) override;
    TargetModel* RandomTarget() override;
    void Area(engine::Vector3 center, float radius, const BigNumber& amount) override;
    void AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) override;
    void Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
              int maxHits = 0, const LineHitCallback& onHit = {}) override;
    void Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                int maxHits) override;
    void DamageAll(const BigNumber& amount) override;
    // The target the player fights now.
    TargetModel* CurrentTarget();
    const TargetFieldCore& Targets() const { return targets_; }

    // ---- For the air shooter (StageFieldAirShooterAccess.cpp)
    TargetFieldCore& AirShooterTargets() { return targets_; }
    // The formation waves of the spawned stage; none without.
    const StageFormationSequence* AirFormationSequence() const { return airFormationSequence_.get(); }
    // A stage was spawned: views can be attached.
    bool HasTargetSpawnContext() const { return targetManager_ && targetSpawnContext_; }
    // The target's view, attached with the stage's spawn context (which makes the target selectable); none
    // without a spawn context, for a broken target or when the pool gives nothing.
    TargetView* AttachTargetView(TargetModel& target);
    // One pass of view virtualisation, forced when asked.
    void UpdateTargetViews(bool forceAttach) { UpdateVirtualizedTargetViews(forceAttach); }
    void ClearTargetSelectorCache() { targetSelector_.ClearCache(); }
    // Places the camera at once through the installed follow.
    void FollowCameraImmediate();

    // ---- For the invasion and the line stream
    // The neighbouring services: the content's pattern values, the invasion session's contacts.
    const IStageFieldServices& Services() const { return *services_; }
    IStageFieldServices& Services() { return *services_; }
    // Ends the stage with the failure label, recorded in the debug state, and starts the failure sequence.
    void FailStage(const std::string& label);

    // ---- For the milky way
    // Where the player stands, else the layout's start.
    engine::Vector3 PlayerPositionOrStart() const;
    void SetBackdropWorldMotion(float degrees, float travelSpeed) {
        backgroundController_.SetWorldMotion(degrees, travelSpeed);
    }

    // ---- For the invasion
    engine::Vector3 DefaultStartPosition() const { return targetLayout_.DefaultStartPosition(); }

    // ---- For the boss content
    // The intro runs: the field's step waits and the boss is not selectable.
    bool BossContentIntroActive() const { return bossContentIntroActive_; }
    void SetBossContentIntroActive(bool active) { bossContentIntroActive_ = active; }

    // ---- For the camera follow
    // The path the idle and challenge camera follows: direction, layout, and the floor once it is built.
    StageCameraPath CameraPath() const;
    StageFieldCameraController& CameraController() { return cameraController_; }
    // The backdrop's world bounds; the boss arena's three-tile map only.
    std::optional<engine::Rect> BackdropWorldBounds() const { return backgroundController_.TryGetWorldBounds(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyAirShooterOverrides();
    // 5 where the camera's usable width holds five target columns, else 4.
    static int AirShooterGridColumns(const engine::Camera* camera);

    // ---- Lifecycle (StageFieldLifecycle.cpp)
    // The following stage with the player kept and only moved.
    void RestartStage();
    void BeginPrepareStage(bool keepPlayer);
    engine::Routine PrepareStage(int generation, bool keepPlayer);
    void StopPrepareStageRoutine();
    void FinishStageSetup(bool keepPlayer);
    // Start position, steering, the layout's floor and stage start, the progress floor.
    void ResetStageStart();
    // The camera's set-up for the layout, then the content's zoom.
    void ConfigureCameraBackground();
    // The invasion's and the milky way's zooms, where the content asks for them.
    void ApplyContentCameraZooms();
    // Undoes every content's zoom and the boss camera; cancels the boss intro.
    void RestoreContentCameras();
    void ReleaseStageObjects();
    void ReleaseTargetsOnly();
    void CancelBossContentIntro();

    // ---- Frame (StageFieldFrame.cpp)
    // The step's guards; true when one of them ended the step.
    bool GuardStep();
    void TickAirShooter(float dt, float time);
    void TickCircular(float dt, float time);
    // A press off the interface offers the target it lands on to the selector and the indicator.
    void TouchTarget();
    // The start of both branches: progress floor, boss behaviour, view virtualisation and pending intros.
    void TickStageTargets(float dt);
    // Hands over to the clear once every target is broken; true when it did.
    bool ClearWhenAllTargetsBroken();
    // Companions, projectiles, views and camera: the end of both branches.
    void TickCombat(float dt, float time);
    // The projectile system's frame at the field's pace; the clear's exit flight ticks it too.
    void TickProjectiles(float dt);
    void SyncViews(float dt, float time);
    void FollowCamera();
    static float PlayerStandRange();
    void UpdatePlayerDebug(TargetModel* target, float standRange, bool moving, std::string_view state);
    void UpdatePlayerProgressFloor();
    bool AllTargetsBroken() const { return targets_.AllBroken(); }
    float GameplaySpeedMultiplier() const;

    // ---- Clear and failure (StageFieldFinish.cpp)
    void TimeOut();
    // Reports the failure once the result presentation is over.
    void StartStageFailureSequence();
    void StopStageClearRoutine();
    void ReleaseFinishedStageEffects();
    engine::Routine StageClear(int generation);
    engine::Routine StageFailure(int generation);
    void HoldCamera(engine::Vector3 position);

    // ---- Actors and pool budget (StageFieldActors.cpp)
    // None without actors or before the player is spawned.
    PlayerModel* Player() const { return actors_ ? actors_->Player() : nullptr; }
    void EnsureActors();
    void SpawnPlayer();
    void SpawnCompanions();
    void ReleaseCompanions();
    void TickCompanions(float dt, float time);
    void RebuildCompanions();
    StagePrewarm PrewarmPools() const;

    // ---- Spawning and views (StageFieldSpawning.cpp, field-spawn)
    // The stage's targets as models, locked and without views; an air-shooter stage without formation
    // data gets none and is marked failed.
    void SpawnTargets();
    // The spawn context of the stage as configured, over targetRules_ and the formation sequence.
    std::shared_ptr<StageTargetSpawnContext> MakeTargetSpawnContext();
    // One pass of view virtualisation; forced at set-up and when a wave comes in.
    void UpdateVirtualizedTargetViews(bool forceAttach);
    // Gives an alive target's view back to the pool; the target stays, locked, and may get one again.
    void DetachTargetView(TargetModel& target, TargetView& view);
    bool IsCurrentWaveTarget(const TargetModel& target) const;
    void EnsureTargetManager();
    void EnsureTargetIntros();
    void EnsureTargetIndicator();
    // Advances every active target view by dt seconds.
    void TickTargetViews(float dt);
    void StartPendingTargetIntros();
    void ClearTargetIntros();
    void ShowTargetIndicator(TargetModel* target);
    void HideTargetIndicator();
    void SyncTargetIndicator();
    void ReleaseTargetIndicator();

    std::shared_ptr<StageTargetManager> targetManager_;
    std::shared_ptr<StageTargetIntroController> targetIntros_;
    std::shared_ptr<TargetIndicatorController> targetIndicator_;
    std::shared_ptr<StageTargetRules> targetRules_;
    std::shared_ptr<StageTargetSpawnContext> targetSpawnContext_;
    std::shared_ptr<const StageFormationSequence> airFormationSequence_;
    std::shared_ptr<IBossBehavior> boss_;
    TargetViewVirtualizer::Hooks targetViewHooks_;
    int targetViewScanIndex_ = 0;

    // ---- Queries and breaks (StageFieldQueries.cpp, field-spawn)
    TargetModel* CurrentTargetFor(engine::Vector3 origin);
    // Runs once per broken target, before the core's own bookkeeping: pays the reward, shows the break and
    // lets the view go.
    void OnTargetBroken(TargetModel& target);
    // Gives a broken target's view back to the pool once its break has played.
    static void ReleaseBrokenTargetView(TargetView& view);
    // Takes the field's break handler off every target.
    void RemoveBreakHandlers();
    // The selector forgets its target and the indicator hides.
    void ClearTargetSelection();

    // ---- Floor and placement bounds (StageFieldFloor.cpp, field-spawn)
    // The stage's floor, stored and handed to the target layout.
    void BuildFloor();
    // The screen-safe area for the target layout; cleared without a camera.
    void ApplyTargetPlacementBounds();
    void TargetPlacementScreenArea(const engine::Camera& camera, float& halfAcross, float& halfWidth,
                                   float& halfHeight) const;
    void SetupScrollingBackground();
    void ReleaseScrollingBackground();
    // The current theme's stage layout, as the backdrop asks it.
    static std::unique_ptr<IStageBackdropLayout> MakeBackdropLayout();

    std::unique_ptr<IStageBackdropLayout> backdropLayout_;
    StageScrollingBackgroundController backgroundController_;

    // ---- Configuration
    StageDirection direction_ = StageDirection::Down;
    StageFieldLayout layout_ = StageFieldLayout::Column;
    int targetCount_ = 0;
    bool hasBoss_ = false;
    bool useDiagonalRightLayout_ = false;
    bool playerContactDamage_ = false;
    bool followPlayerX_ = false;
    int gridColumns_ = 1;
    float diagonalTargetXSpacing_ = 1.05f;
    float diagonalTargetYSpacing_ = 0.75f;
    float targetJitterX_ = 0, targetJitterY_ = 0;
    float targetRowOffset_ = 0;
    float targetMinSeparation_ = 0;
    float targetFirstInset_ = 0;
    bool useLooseTargetRows_ = false;
    bool useTargetZones_ = false;
    int targetZoneColumns_ = 1, targetZoneRows_ = 1, targetZoneMonsters_ = 1;
    float targetZoneOverlap_ = 0;
    float targetIntroSpreadX_ = 0, targetIntroSpreadY_ = 0;
    float targetIntroTriggerDistance_ = 0;
    float targetIntroDuration_ = 0.01f, targetIntroStagger_ = 0;
    int stage_ = 1;
    int combatStage_ = 1;
    float timeLimit_ = 0;

    // ---- Run state
    float remaining_ = 0;
    bool finished_ = false;
    std::string finishState_;
    engine::RoutineHandle stageClearRoutine_;
    int generation_ = 0;
    bool preparingStage_ = false;
    float prepareProgress_ = 0;
    engine::RoutineHandle prepareStageRoutine_;
    bool bossContentIntroActive_ = false;
    bool targetSetupFailed_ = false;
    MapFloorArea floorArea_;
    bool hasFloorArea_ = false;
    engine::Vector3 stageStartPosition_;
    float playerProgressFloor_ = 0;
    bool logPlayerStateChanges_ = false;

    // ---- Collaborators
    StageTargetLayout targetLayout_;
    TargetFieldCore targets_;
    StageFieldDebugState debug_;
    StageFieldCameraController cameraController_;
    StageTargetSelector targetSelector_;
    std::unique_ptr<ICombatActorController> actors_;
    engine::Ref<engine::Camera> camera_;
    engine::ConnectionId weaponsChanged_ = 0;
    ProjectileTickClaim projectileTick_;

    std::shared_ptr<IStageFieldServices> services_;
    CombatActorControllerFactory actorFactory_;
    std::shared_ptr<IAirShooterControl> airShooter_;
    std::shared_ptr<IStageCameraFollow> cameraFollow_;
    std::shared_ptr<IBossContent> bossContent_;
    std::shared_ptr<IInvasionContent> invasionContent_;
    std::shared_ptr<IMilkyWayContent> milkyWayContent_;
    std::shared_ptr<IContentLineStream> contentLineStream_;
};

}  // namespace quorbit

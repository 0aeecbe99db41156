#pragma once
// The air shooter on a stage field: the stage's targets come in formation waves that fly in, become
// selectable once their intros are over and they are fully on screen, and follow one another after a
// delay; a boss wave eases the camera out to fit the boss and the player. The player is steered by
// pointer or joystick, or slides by itself under its auto-target; the free-moving contents (Boss,
// MilkyWay, Invasion) move it in two dimensions. Held by the field it steers; the intros' callbacks hold it
// by handle, since pooled views may outlive it. Main thread only.
//
// One class over several files by concern: AirShooterWaves.cpp (waves and intros),
// AirShooterCameraSize.cpp (size easing and the boss fit), AirShooterInput.cpp, AirShooterMovement.cpp,
// AirShooterAutoTarget.cpp and AirShooterTargetRules.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "stage/IAirShooterControl.h"
#include "stage/airshooter/AirShooterInputHooks.h"
#include "stage/airshooter/FreeMovingContentHooks.h"
#include "world/formations/StageFormationPlacementSolver.h"
#include "world/formations/StageFormationSequence.h"

namespace quorbit {

class PlayerModel;
class StageField;
class TargetFieldCore;
class TargetView;

class AirShooterControl final : public IAirShooterControl, public engine::Object {
public:
    // Seconds and world units of the wave intros.
    static constexpr float WaveIntroDelayStep = 0.012f;
    static constexpr float WaveIntroOffsetStep = 0.035f;
    // A boss enters this far (viewport height) above the top edge.
    static constexpr float BossIntroTopMargin = 0.03f;
    // The boss fit's vertical viewport band.
    static constexpr float BossFitViewportBottom = 0.08f;
    static constexpr float BossFitViewportTop = 0.92f;
    // Camera sizes closer than this are equal.
    static constexpr float CameraSizeTolerance = 0.01f;
    // Lateral distances closer than this tie; the forward distance decides.
    static constexpr float LateralTieTolerance = 0.001f;
    // The free-moving contents' attack range, in combat cells.
    static constexpr float ContentAttackRangeCells = 3;
    static constexpr float InvasionTargetableViewportTop = 0.85f;
    // A target fully on screen stays this far (viewport height) below the top edge; the top without camera.
    static constexpr float FullyVisibleTopMargin = 0.03f;
    static constexpr float FullyVisibleTopFallback = 0.97f;
    // Targets the free-moving contents have not brought into play wait at (this + list index, this, 0).
    static constexpr float ParkedCoordinate = 10000;

    explicit AirShooterControl(StageField& field);

    void SetInputHooks(AirShooterInputHooks hooks) { inputHooks_ = std::move(hooks); }
    void SetFreeMovingContentHooks(FreeMovingContentHooks hooks) { contentHooks_ = std::move(hooks); }

    // ---- Waves (AirShooterWaves.cpp)
    void InitializeAirShooterWaves() override;
    void ReleaseAirShooterWaves() override;
    void UpdateAirShooterWave(float dt) override;
    int AirWaveIntroPending() const override { return airWaveIntroPending_; }
    // Each alive wave target is selectable exactly while it is fully visible.
    void RefreshAirShooterWaveSelectableTargets() override;
    bool IsCurrentAirShooterWaveTarget(const TargetModel& target) const override;
    // The next wave with a target to place; none after the last.
    void ActivateNextAirShooterWave();
    // Some wave target is not broken.
    bool AirWaveHasAliveTargets() const;
    int AirWaveIndex() const { return airWaveIndex_; }
    const std::vector<std::shared_ptr<TargetModel>>& AirWaveTargets() const { return airWaveTargets_; }

    // ---- For the line stream and the free-moving contents, which fill the wave list themselves
    std::vector<std::shared_ptr<TargetModel>>& MutableAirWaveTargets() { return airWaveTargets_; }
    // Empties the wave list and its entries; the delay back to 0.
    void ClearAirWave();
    // Every unbroken target of the field parked off the field, drawn where it stands, not selectable.
    void ParkUnbrokenTargets();
    void SetAirWaveIndex(int index) { airWaveIndex_ = index; }
    void SetAirWaveIntroPending(int pending) { airWaveIntroPending_ = pending; }
    // Counts the delay to the next wave or line down by dt seconds, from the tuning's wave delay when none
    // runs; true once it has run out.
    bool CountDownAirWaveDelay(float dt);
    // The highest viewport height at which the target is still fully on screen, by its radius (at least
    // half the target size) at its aim depth; FullyVisibleTopFallback without camera or target.
    float VisibleTopViewportY(const TargetModel* target) const;
    // The target at its final position, drawn at the intro's start, with its view attached and not
    // selectable until its wave is released; the view, none when it got none.
    TargetView* PlaceIntroTarget(TargetModel& target, engine::Vector3 finalPosition, engine::Vector3 start);
    // Ends the intro phase of the current wave or line.
    void ReleaseAirShooterWaveTargets();
    // The completion callback every wave, line and invasion intro reports to.
    std::function<void(TargetView&)> IntroCompletedCallback();
    // Drops the auto-target, its retarget timer and the boss aim.
    void ClearAutoTarget();

    // ---- Camera size (AirShooterCameraSize.cpp)
    void UpdateAirShooterCameraSize(float dt) override;
    bool CameraSizeTransitionActive() const { return airCameraSizeTransitionActive_; }
    float CameraTargetSize() const { return airCameraTargetSize_; }

    // ---- Input (AirShooterInput.cpp)
    void HandleAirShooterInput() override;
    void ResetAirShooterInput() override;
    bool ShooterInputActive() const { return shooterInputActive_; }
    // The world point under the screen pixels on the plane z = 0; the player's position without camera.
    engine::Vector3 ScreenToWorld(engine::Vector2 screenPosition);

    // ---- Movement (AirShooterMovement.cpp)
    void AdvanceAirShooterPlayer(float dt) override;
    bool PlayerManualMoving() const override { return invasionPlayerMoving_; }
    engine::Vector3 PlayerManualMoveDirection() const override { return invasionPlayerMoveDirection_; }
    // The x kept inside the responsive spawn band less the screen padding; unchanged without camera.
    engine::Vector3 ClampAirShooterPlayerToScreen(engine::Vector3 position);

    // ---- Auto-target (AirShooterAutoTarget.cpp)
    void UpdateAirShooterAutoTarget(float dt) override;
    TargetModel* AirAutoTarget() const { return airAutoTarget_.get(); }
    float AirAutoRetargetTimer() const { return airAutoRetargetTimer_; }
    void ResetAirShooterBossAutoAim();
    // The x the player slides to by itself: the auto-target's aim, followed with a lag for a boss; the
    // fallback without a valid auto-target, which is then dropped.
    float AirShooterAutoTargetX(float fallback, float dt);

    // ---- Target rules (AirShooterTargetRules.cpp)
    TargetModel* AirShooterCombatTarget(engine::Vector3 origin) override;
    // On screen with its radius, inside the free-moving gameplay band there, and below the content's
    // targetable top.
    bool IsAirShooterTargetFullyVisible(const TargetModel* target);
    bool IsValidAirShooterAutoTarget(const TargetModel* target, engine::Vector3 playerPosition);
    // The first target straight up from the origin, in the wave and fully visible.
    TargetModel* AirShooterLineTarget(engine::Vector3 origin);
    TargetModel* InvasionNearestTarget(engine::Vector3 origin);
    TargetModel* NearestActiveAirWaveTarget(engine::Vector3 origin) const;
    TargetModel* BossContentTarget() const;
    TargetModel* BossContentAttackTarget(engine::Vector3 origin);
    TargetModel* NearestOmnidirectionalContentTarget(engine::Vector3 origin) const;

private:
    // ---- Waves
    // Waves or the line stream fill the wave list.
    bool UsesWaveList() const;
    void ActivateAirShooterWaveTargets(bool bossWave);
    // Places one wave target and starts its intro; true when it got a view.
    bool PlaceWaveTarget(TargetModel& target, const StageFormationEntry& entry, int waveSlot, bool bossWave,
                         OccupiedCells& occupied);
    engine::Vector3 WaveIntroStart(const engine::Camera* camera, engine::Vector3 finalPosition, float radius,
                                   int waveSlot, bool bossOfBossWave) const;
    void OnAirShooterWaveIntroCompleted(TargetView& view);
    // The entry's target: a boss entry the last boss of the list, else the target at its index.
    TargetModel* EntryTarget(const StageFormationEntry& entry) const;
    static TargetModel* LastBoss(const TargetFieldCore& targets, bool aliveOnly);

    // ---- Camera size
    // Frames the camera for the wave and starts easing to it from the size before a later boss wave.
    void FrameWave(const StageFormationWave& wave);
    // Fits the boss and the player on an orthographic camera that never gets smaller.
    void FitBossDistanceCamera(const TargetModel& boss);

    // ---- Auto-target
    // The best valid target by lateral, then forward distance.
    TargetModel* SearchAirShooterAutoTarget(engine::Vector3 playerPosition);
    void SetAutoTarget(TargetModel* target);
    float AirShooterDelayedAutoTargetX(const TargetModel& target, float dt);

    // ---- Movement
    void AdvanceFreeMovingPlayer(PlayerModel& player, float dt);
    void AdvanceSidewaysPlayer(PlayerModel& player, float dt);
    void SetInvasionPlayerMovement(engine::Vector3 previous, engine::Vector3 next);
    float SidewaysReferenceSpeed() const;

    // ---- Shared
    PlayerModel* Player() const;
    engine::Camera* Camera() const;
    TargetFieldCore& Targets() const;
    bool FreeMoving() const;
    bool IsCurrentAirShooterWaveTarget(const TargetModel* target) const;

    StageField& field_;
    AirShooterInputHooks inputHooks_;
    FreeMovingContentHooks contentHooks_;

    // Waves
    std::vector<std::shared_ptr<TargetModel>> airWaveTargets_;
    std::vector<const StageFormationEntry*> airWaveEntries_;
    OccupiedCells airWaveCells_;
    int airWaveIndex_ = -1;
    float airWaveDelay_ = 0;
    int airWaveIntroPending_ = 0;

    // Camera size
    float airCameraTargetSize_ = 0;
    float airCameraSizeVelocity_ = 0;
    bool airCameraSizeTransitionActive_ = false;

    // Input
    bool shooterInputActive_ = false;
    bool joystickInputActive_ = false;
    float shooterTargetX_ = 0;
    float shooterDragOffsetX_ = 0;
    float shooterXVelocity_ = 0;
    engine::Vector3 invasionPointerWorldPosition_;

    // Movement record of the free-moving contents
    bool invasionPlayerMoving_ = false;
    engine::Vector3 invasionPlayerMoveDirection_;

    // Auto-target
    std::shared_ptr<TargetModel> airAutoTarget_;
    float airAutoRetargetTimer_ = 0;
    float airBossAutoAimX_ = 0;
    bool hasAirBossAutoAimX_ = false;
};

}  // namespace quorbit

#pragma once
// The air-shooter field's waves and player control, as the stage field drives them: set up once per
// prepared stage, stepped in the air-shooter tick's order, and reset with the stage's targets.
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class IAirShooterControl {
public:
    virtual ~IAirShooterControl() = default;

    // Once per prepared stage, after the targets are spawned.
    virtual void InitializeAirShooterWaves() = 0;
    // Forgets the steering and the auto-target; on entering and restarting.
    virtual void ResetAirShooterInput() = 0;
    // Forgets the wave lists, the pending intros and the auto-target; with the stage's targets.
    virtual void ReleaseAirShooterWaves() = 0;

    // The tick's steps, in this order; seconds.
    virtual void UpdateAirShooterCameraSize(float dt) = 0;
    virtual void HandleAirShooterInput() = 0;
    virtual void UpdateAirShooterAutoTarget(float dt) = 0;
    virtual void AdvanceAirShooterPlayer(float dt) = 0;
    virtual void UpdateAirShooterWave(float dt) = 0;
    // Wave intros still running.
    virtual int AirWaveIntroPending() const = 0;
    virtual void RefreshAirShooterWaveSelectableTargets() = 0;

    // The target belongs to the wave in play; only such targets get views.
    virtual bool IsCurrentAirShooterWaveTarget(const TargetModel& target) const = 0;
    // The player's target from the origin (a world point); none when there is none.
    virtual TargetModel* AirShooterCombatTarget(engine::Vector3 origin) = 0;
    // The player moved by hand this frame, and its unit direction (z 0; zero when not moving).
    virtual bool PlayerManualMoving() const = 0;
    virtual engine::Vector3 PlayerManualMoveDirection() const = 0;
};

}  // namespace quorbit

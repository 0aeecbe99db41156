#pragma once
// The kick of a cat's shots: a goal displacement pushed against each shot and drawn back to rest every
// frame, the offset that follows the goal with damped smoothing, and a squash pulse that rises and falls
// over RecoilSquashDuration. World units in the mount node's frame; seconds.

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace quorbit {

class PlayerRecoil {
public:
    static constexpr float RecoilDistance = 0.22f;
    // Fraction of the distance one shot adds to the goal.
    static constexpr float RecoilImpulse = 0.55f;
    // Per second: the share of the goal given back each frame is frame time × this.
    static constexpr float RecoilSettleSpeed = 5.5f;
    static constexpr float RecoilSmoothTime = 0.12f;
    static constexpr float RecoilSquashDuration = 0.18f;

    // Projectile 1, Spread 1.35, Pierce 1.05, Explode and Missile 1.55, Laser 0.8, ThreeAttack 1.1; else 1.
    static float Strength(WeaponType type);

    // A shot pushing along the unit direction: the goal grows by impulse × strength, its length limited to
    // max(1, strength) × RecoilDistance; the squash restarts at the larger of its strength and the shot's.
    void Kick(engine::Vector3 direction, float strength);
    // One frame: the goal settles toward rest and the offset follows it. Returns the offset.
    engine::Vector3 Step(float dt);
    // This frame's squash, 0 between pulses: sin(π × elapsed share) × strength.
    float Squash(float dt);
    void Reset() { *this = {}; }

    engine::Vector3 Goal() const { return goal_; }
    engine::Vector3 Offset() const { return offset_; }
    float SquashStrength() const { return squashStrength_; }

private:
    engine::Vector3 offset_;
    engine::Vector3 goal_;
    engine::Vector3 velocity_;
    float squashTimer_ = 0;
    float squashStrength_ = 0;
};

}  // namespace quorbit

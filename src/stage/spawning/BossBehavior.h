#pragma once
// A boss that wanders between random points of a circle about the world origin and, every few seconds of
// wandering, flies a short way straight from the player. Made by the target spawn for a boss content that
// does not chase; the field steps it each frame. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "stage/spawning/IBossBehavior.h"

namespace quorbit {

class TargetModel;

class BossBehavior final : public IBossBehavior {
public:
    // World units per second and seconds.
    static constexpr float WalkSpeed = 0.8f;
    static constexpr float FleeSpeed = 5.8f;
    static constexpr float FleeInterval = 3;
    static constexpr float FleeDistance = 4;
    // How close counts as arrived at a wander point and at the flight's end.
    static constexpr float WanderArrival = 0.2f;
    static constexpr float FleeArrival = 0.1f;
    // Closer to the player than this, the flight takes a random direction.
    static constexpr float FleeFromPlayerMinimum = 0.1f;

    // The random source must outlive the behaviour.
    BossBehavior(const std::shared_ptr<TargetModel>& boss, std::function<engine::Vector3()> playerPosition,
                 float radius, engine::Random& random = engine::Random::Shared());

    // The factory the target manager makes bosses' behaviours with.
    static BossBehaviorFactory Factory();

    // Nothing once the boss is gone or broken.
    void Tick(float dt) override;
    // Uniform in angle and in distance from the origin (so denser near it), at z 0.
    engine::Vector3 RandomPoint();
    // The point pulled back onto the circle when it lies beyond.
    engine::Vector3 Clamp(engine::Vector3 point) const;

    bool Fleeing() const { return fleeing_; }
    engine::Vector3 Wander() const { return wander_; }
    engine::Vector3 FleeTarget() const { return fleeTarget_; }

private:
    void StartFlight(engine::Vector3 bossPosition);

    std::weak_ptr<TargetModel> boss_;
    std::function<engine::Vector3()> playerPosition_;
    float radius_;
    engine::Random& random_;
    engine::Vector3 wander_;
    engine::Vector3 fleeTarget_;
    float fleeTimer_ = FleeInterval;
    bool fleeing_ = false;
};

}  // namespace quorbit

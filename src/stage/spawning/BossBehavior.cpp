/*
 * Steps a boss through two states, walking to a random point or flying to a fixed flight target.
 * Tick handles one state per call: the timer runs down while walking, StartFlight then fixes the
 * target, and arrival resets the timer and picks a new point.
 */
#include "stage/spawning/BossBehavior.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

// A step of at most maxDelta towards target, never past it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 offset = target - current;
    const float distance = offset.Magnitude();
    // Returning the target itself ends the step exactly on it, and a zero distance never reaches
    // the division.
    if (distance <= maxDelta || distance <= 0) return target;
    return current + offset * (maxDelta / distance);
}

}  // namespace

BossBehavior::BossBehavior(const std::shared_ptr<TargetModel>& boss, std::function<Vector3()> playerPosition,
                           float radius, engine::Random& random)
    : boss_(boss), playerPosition_(std::move(playerPosition)), radius_(radius), random_(random) {
    wander_ = RandomPoint();
}

BossBehaviorFactory BossBehavior::Factory() {
    return [](const std::shared_ptr<TargetModel>& boss, std::function<Vector3()> playerPosition, float radius) {
        return std::make_shared<BossBehavior>(boss, std::move(playerPosition), radius);
    };
}

void BossBehavior::Tick(float dt) {
    // The behaviour holds the boss weakly, so the lock keeps it alive just for this step.
    const std::shared_ptr<TargetModel> boss = boss_.lock();
    if (!boss || boss->IsBroken()) return;
    const Vector3 position = boss->Position();
    if (fleeing_) {
        const Vector3 next = MoveTowards(position, fleeTarget_, FleeSpeed * dt);
        boss->SetPosition(next);
        if (Vector3::Distance(next, fleeTarget_) < FleeArrival) {
            fleeing_ = false;
            fleeTimer_ = FleeInterval;
            wander_ = RandomPoint();
        }
        return;
    }
    fleeTimer_ -= dt;
    // The boss stays where it is on this tick; the flight moves it from the next one.
    if (fleeTimer_ <= 0) {
        StartFlight(position);
        return;
    }
    const Vector3 next = MoveTowards(position, wander_, WalkSpeed * dt);
    boss->SetPosition(next);
    if (Vector3::Distance(next, wander_) < WanderArrival) wander_ = RandomPoint();
}

void BossBehavior::StartFlight(Vector3 bossPosition) {
    fleeing_ = true;
    // Without a position source the player counts as standing on the boss, which leads to the
    // random direction below.
    const Vector3 player = playerPosition_ ? playerPosition_() : bossPosition;
    Vector3 away = bossPosition - player;
    if (away.Magnitude() < FleeFromPlayerMinimum) {
        const float x = random_.Value() - 0.5f;
        away = {x, random_.Value() - 0.5f, 0};
    }
    // The circle can shorten a flight: from (3, 0) with the player at the origin and a radius of
    // 5, the end (7, 0) is pulled back to (5, 0), so the boss flies 2 units instead of 4.
    fleeTarget_ = Clamp(bossPosition + away.Normalized() * FleeDistance);
}

Vector3 BossBehavior::RandomPoint() {
    const float angle = random_.Value() * 2 * engine::Mathf::kPi;
    const float distance = random_.Value() * radius_;
    return {std::cos(angle) * distance, std::sin(angle) * distance, 0};
}

Vector3 BossBehavior::Clamp(Vector3 point) const {
    if (point.Magnitude() <= radius_) return point;
    return point.Normalized() * radius_;
}

}  // namespace quorbit

#pragma once
// The boss's own movement in the boss content, made by the target spawn through the factory it is given
// (BossBehavior's) and stepped by the field.

#include <functional>
#include <memory>

#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class IBossBehavior {
public:
    virtual ~IBossBehavior() = default;
    virtual void Tick(float dt) = 0;
};

// Makes the behaviour of a boss that roams within radius of its start and shies from the player.
using BossBehaviorFactory = std::function<std::shared_ptr<IBossBehavior>(
    const std::shared_ptr<TargetModel>& boss, std::function<engine::Vector3()> playerPosition, float radius)>;

}  // namespace quorbit

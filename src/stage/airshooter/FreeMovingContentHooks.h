#pragma once
// What the free-moving contents (Boss, MilkyWay, Invasion) add to the air shooter's control, installed by
// whoever builds those contents on the field. An empty hook answers as if the content were not in use:
// no bounds on the player, every target inside the gameplay band, no milky-way target.
#include <functional>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

struct FreeMovingContentHooks {
    // The world rectangle (x, y) the player may move in at the plane z.
    std::function<engine::Rect(float planeZ)> PlayerWorldBounds;
    // The target's aim lies inside the free-moving gameplay band of the viewport.
    std::function<bool(const TargetModel& target)> InsideGameplayViewport;
    // The nearest milky-way target in play, visible or not, from the player.
    std::function<TargetModel*()> MilkyWayNearestActiveTarget;
    // The nearest fully visible milky-way target within three combat cells of the origin.
    std::function<TargetModel*(engine::Vector3 origin)> MilkyWayAttackTarget;

    std::optional<engine::Rect> Bounds(float planeZ) const {
        return PlayerWorldBounds ? std::optional(PlayerWorldBounds(planeZ)) : std::nullopt;
    }
    bool InsideGameplay(const TargetModel& target) const {
        return !InsideGameplayViewport || InsideGameplayViewport(target);
    }
    TargetModel* MilkyWayNearest() const {
        return MilkyWayNearestActiveTarget ? MilkyWayNearestActiveTarget() : nullptr;
    }
    TargetModel* MilkyWayAttack(engine::Vector3 origin) const {
        return MilkyWayAttackTarget ? MilkyWayAttackTarget(origin) : nullptr;
    }
};

}  // namespace quorbit

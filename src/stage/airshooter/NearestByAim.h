#pragma once
// The nearest-target search of the free-moving contents' target rules.
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

// The first of the accepted targets whose aim lies nearest the origin in three dimensions; none when
// none is accepted.
template <typename Accept>
TargetModel* NearestByAim(const std::vector<std::shared_ptr<TargetModel>>& targets, engine::Vector3 origin,
                          Accept accept) {
    TargetModel* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& target : targets) {
        if (!accept(*target)) continue;
        const float distance = (target->AimPosition() - origin).SqrMagnitude();
        if (distance < nearestDistance) {
            nearest = target.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace quorbit

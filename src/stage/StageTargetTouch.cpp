/*
 * Walks the active views once and keeps the nearest model whose own reach covers the point,
 * comparing squared distances throughout.
 */
#include "stage/StageTargetTouch.h"

#include <algorithm>

#include "presentation/TargetView.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

TargetModel* StageTargetTouch::Pick(const TargetFieldCore& targets, engine::Vector3 point) {
    TargetModel* picked = nullptr;
    float pickedSqr = 0;
    for (const TargetView* view : targets.ActiveViews()) {
        TargetModel* target = view != nullptr ? view->Model() : nullptr;
        if (!targets.IsSelectable(target)) continue;
        // A hit radius of 0.2 gives 0.29, so MinReach lifts the reach to 0.45; from a radius of
        // about 0.31 the scale decides.
        const float reach = std::max(target->HitRadius() * ReachScale, MinReach);
        const float distanceSqr = (target->AimPosition() - point).SqrMagnitude();
        if (distanceSqr > reach * reach || (picked != nullptr && distanceSqr >= pickedSqr)) continue;
        picked = target;
        pickedSqr = distanceSqr;
    }
    return picked;
}

}  // namespace quorbit

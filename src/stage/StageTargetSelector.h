#pragma once
// The current target of the circular stage layout: the selectable target vertically closest to the shooter,
// horizontal closeness breaking near-ties and the lower spawn index exact ones. The answer is kept for the
// rest of the engine frame while the origin stays within 0.01 and the target lives. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"

namespace quorbit {

class TargetFieldCore;
class TargetModel;

class StageTargetSelector {
public:
    // Bound views' models first; targets without a view only when no view holds a selectable one.
    TargetModel* Current(const TargetFieldCore& targets, engine::Vector3 origin);
    // The smallest dot(direction, Position − start) of an alive target; 0 when none qualifies. With
    // selectableOnly, only the live models of the active views count, locked or not.
    static float FirstAliveProgress(const TargetFieldCore& targets, engine::Vector3 start, engine::Vector3 direction,
                                    bool selectableOnly);
    // The next Current computes afresh.
    void ClearCache();
    // Forgets the selection; as no manual target is kept, that is the cached answer.
    void Clear() { ClearCache(); }
    // A touched target is only marked: the player fights the target Current finds.
    void SetManualTarget(TargetModel*) {}

private:
    std::weak_ptr<TargetModel> cachedTarget_;
    engine::Vector3 cachedOrigin_;
    std::int64_t cachedTargetFrame_ = -1;
};

}  // namespace quorbit

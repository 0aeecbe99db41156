#pragma once
// The emitter's own copy of a fired shot. The payload lends its targets and arrays for the raise of Fired
// only, so the copy owns the arrays and holds every target weakly: work that runs later reads a target the
// field let go as none. Shared, read-only, by everything the shot schedules; the emitter refills a copy
// nothing holds any more for a later shot.

#include <memory>
#include <vector>

#include "actors/ShotVisual.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

class WeaponEmitterView;

struct EmittedShot {
    // Takes the payload, reusing this copy's arrays.
    void Assign(const ShotVisual& fired);

    // The payload with its borrowed fields (live target and arrays) cleared: read the owned ones below.
    ShotVisual v;
    std::weak_ptr<TargetModel> liveTarget;
    std::vector<engine::Vector3> chainTargets;
    std::vector<engine::Vector3> chainOrigins;
    std::vector<std::weak_ptr<TargetModel>> chainDamageTargets;
    // Set by the emitter: itself, and the direction from the visual origin to the visual target.
    engine::Ref<WeaponEmitterView> view;
    engine::Vector3 dir;

    std::shared_ptr<TargetModel> LiveTarget() const { return liveTarget.lock(); }
};

}  // namespace quorbit

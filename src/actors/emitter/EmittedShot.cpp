/*
 * Turns a lent payload into a copy that can be kept: arrays are duplicated, raw target pointers
 * become weak ones, and the borrowed fields are then emptied.
 */
#include "actors/emitter/EmittedShot.h"

namespace quorbit {
namespace {

std::weak_ptr<TargetModel> Weak(TargetModel* target) {
    return target ? target->weak_from_this() : std::weak_ptr<TargetModel>();
}

}  // namespace

void EmittedShot::Assign(const ShotVisual& fired) {
    v = fired;
    liveTarget = Weak(fired.liveTarget);
    chainTargets.assign(fired.chainTargets.begin(), fired.chainTargets.end());
    chainOrigins.assign(fired.chainOrigins.begin(), fired.chainOrigins.end());
    chainDamageTargets.clear();
    for (TargetModel* target : fired.chainDamageTargets) chainDamageTargets.push_back(Weak(target));
    v.liveTarget = nullptr;
    v.chainTargets = {};
    v.chainImpacts = {};
    v.chainDamageTargets = {};
    v.chainOrigins = {};
    // A refilled copy must not show the view or direction of its former shot.
    view = {};
    dir = {};
}

}  // namespace quorbit

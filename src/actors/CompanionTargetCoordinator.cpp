/*
 * Keeps pick counts per target and a list of companions, both searched linearly. Assign raises the
 * counts that AssignedCount reads. Separate changes neither list: it reads the companions' current
 * positions, so its result depends on which of them have already moved this tick.
 */
#include "actors/CompanionTargetCoordinator.h"

#include <algorithm>
#include <cmath>

#include "actors/CompanionModel.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Within radius of center in the play plane.
bool WithinPlanar(float x, float y, engine::Vector3 center, float radius) {
    const float dx = x - center.x;
    const float dy = y - center.y;
    // The comparison is strict, so a point exactly on the circle counts as outside and isn't
    // pushed.
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

void CompanionTargetCoordinator::Register(CompanionModel* companion) {
    if (companion == nullptr || std::ranges::find(_companions, companion) != _companions.end()) return;
    _companions.push_back(companion);
}

void CompanionTargetCoordinator::Clear() {
    _assignments.clear();
    _companions.clear();
}

int CompanionTargetCoordinator::AssignedCount(const TargetModel* target) const {
    if (target == nullptr) return 0;
    const auto entry = std::ranges::find(_assignments, target, &std::pair<const TargetModel*, int>::first);
    return entry != _assignments.end() ? entry->second : 0;
}

void CompanionTargetCoordinator::Assign(const TargetModel* target) {
    if (target == nullptr || target->IsBroken()) return;
    const auto entry = std::ranges::find(_assignments, target, &std::pair<const TargetModel*, int>::first);
    if (entry != _assignments.end()) {
        ++entry->second;
    } else {
        _assignments.emplace_back(target, 1);
    }
}

engine::Vector3 CompanionTargetCoordinator::Separate(const CompanionModel& self, engine::Vector3 desired,
                                                     engine::Vector3 playerPosition) const {
    const float side = CompanionModel::SideOf(self.BaseOffset().x);
    float x = desired.x;
    if (WithinPlanar(desired.x, desired.y, playerPosition, PlayerSeparation))
        x = playerPosition.x + side * PlayerSeparation;
    // Each push starts from the x left by the one before, so registration order matters.
    for (const CompanionModel* other : _companions) {
        if (other == &self) continue;
        const engine::Vector3 at = other->Position;
        if (!WithinPlanar(x, desired.y, at, CompanionSeparation)) continue;
        // With the other cat at x 2 and the same y, x 2.5 is pushed to 3.4. At x 2.03 the gap is
        // within the tie distance, so a cat with side -1 goes to 0.6.
        const float away = std::fabs(x - at.x) > SideTieDistance ? CompanionModel::SideOf(x - at.x) : side;
        x = at.x + away * CompanionSeparation;
    }
    return {x, desired.y, desired.z};
}

}  // namespace quorbit

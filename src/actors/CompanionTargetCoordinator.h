#pragma once
// What the companion cats of one loadout know of each other: how many picked each target this frame, and
// where they stand, so they spread over targets and keep clear of the player and of one another.
//
// Companions register at construction and stay until Clear, which the owner calls before it lets them go;
// nothing is kept across frames but that list. Main thread only.

#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace quorbit {

class CompanionModel;
class TargetModel;

class CompanionTargetCoordinator {
public:
    // A companion standing nearer than this to the player is pushed out to it (world units).
    static constexpr float PlayerSeparation = 0.9f;
    // Two companions keep at least this far apart.
    static constexpr float CompanionSeparation = 1.4f;
    // Companions closer in x than this push by their home side, not by which side they are on.
    static constexpr float SideTieDistance = 0.05f;

    // Once per companion; an absent one is ignored.
    void Register(CompanionModel* companion);
    // Forgets this frame's picks; call once per frame before the companions tick.
    void BeginFrame() { _assignments.clear(); }
    void Clear();
    // How many companions are registered.
    int Count() const { return static_cast<int>(_companions.size()); }

    // How many companions picked the target this frame; 0 for an absent or unpicked one.
    int AssignedCount(const TargetModel* target) const;
    // Counts one more pick of a present, unbroken target.
    void Assign(const TargetModel* target);

    // desired with only its x moved: out of the player's circle on self's home side (the sign of its base
    // offset x), then out of each other companion's circle, away from it.
    engine::Vector3 Separate(const CompanionModel& self, engine::Vector3 desired, engine::Vector3 playerPosition) const;

private:
    // A handful of companions: a short list beats a map and never allocates after the first frames.
    std::vector<std::pair<const TargetModel*, int>> _assignments;
    std::vector<CompanionModel*> _companions;  // in registration order
};

}  // namespace quorbit

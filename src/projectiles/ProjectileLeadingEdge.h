#pragma once
// The path test of a projectile step: the swept circle is pushed ahead by the visual's forward reach, so the
// leading edge of the body, not its centre, touches a target, and the body is then placed where its centre is.

#include <optional>

#include "engine/math/Vector.h"
#include "projectiles/ProjectilePathHitResolver.h"

namespace quorbit {

class TargetModel;

struct ProjectilePathHit {
    // Borrowed for the current call.
    TargetModel* Target = nullptr;
    // Where the resolver found the target.
    engine::Vector3 Point;
    // Where the body's centre stands when its leading edge touches the point.
    engine::Vector3 Center;
};

class ProjectileLeadingEdge {
public:
    ProjectileLeadingEdge() = delete;

    // The step from previous to next (along axis when it is 0.0001 or shorter) with the body reaching
    // forward0 ahead at the start and forward1 at the end, through the resolver with radius max(0.001,
    // hitRadius); none without a hit.
    static std::optional<ProjectilePathHit> Test(const ProjectilePathHitResolver& resolver, engine::Vector3 previous,
                                                 engine::Vector3 next, engine::Vector3 axis, float hitRadius,
                                                 float forward0, float forward1, TargetModel* excluded);
    // Test with the step's length and direction already known: along is the unit step when stepLength is above
    // 0.0001, else the axis. The vectors go by reference: by value the register halves the caller hands over
    // are stored apart and read back whole, a stall on every step.
    static std::optional<ProjectilePathHit> TestAlong(const ProjectilePathHitResolver& resolver,
                                                      const engine::Vector3& previous, const engine::Vector3& next,
                                                      const engine::Vector3& along, float stepLength,
                                                      float hitRadius, float forward0, float forward1,
                                                      TargetModel* excluded);
};

}  // namespace quorbit

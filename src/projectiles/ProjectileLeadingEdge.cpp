#include "projectiles/ProjectileLeadingEdge.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace quorbit {

std::optional<ProjectilePathHit> ProjectileLeadingEdge::Test(const ProjectilePathHitResolver& resolver,
                                                             engine::Vector3 previous, engine::Vector3 next,
                                                             engine::Vector3 axis, float hitRadius, float forward0,
                                                             float forward1, TargetModel* excluded) {
    const engine::Vector3 step = next - previous;
    return TestAlong(resolver, previous, next, step.Magnitude() > 0.0001f ? step.Normalized() : axis, hitRadius,
                     forward0, forward1, excluded);
}

std::optional<ProjectilePathHit> ProjectileLeadingEdge::TestAlong(const ProjectilePathHitResolver& resolver,
                                                                  engine::Vector3 previous, engine::Vector3 next,
                                                                  engine::Vector3 along, float hitRadius,
                                                                  float forward0, float forward1,
                                                                  TargetModel* excluded) {
    const engine::Vector3 from = previous + along * forward0;
    const engine::Vector3 to = next + along * forward1;
    TargetModel* target = nullptr;
    engine::Vector3 point;
    if (!resolver(from, to, std::max(0.001f, hitRadius), excluded, target, point) || !target) return std::nullopt;
    const engine::Vector3 segment = to - from;
    const float lengthSquared = segment.SqrMagnitude();
    const float s = lengthSquared <= 0.000001f
                        ? 1.0f
                        : engine::Mathf::Clamp01(engine::Vector3::Dot(point - from, segment) / lengthSquared);
    return ProjectilePathHit{target, point, point - along * (forward0 + (forward1 - forward0) * s)};
}

}  // namespace quorbit

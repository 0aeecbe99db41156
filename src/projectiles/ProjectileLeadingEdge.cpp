/*
 * Sweeps a circle along the path of the body's front and converts a hit back to the position of
 * the body's centre. Test derives the step's length and direction and hands them to TestAlong,
 * which builds the sweep, calls the resolver and places the centre. Nothing is kept between calls,
 * and the excluded target is passed to the resolver unchanged.
 */
#include "projectiles/ProjectileLeadingEdge.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace quorbit {

namespace {

// Steps of this length or less have no direction of their own.
constexpr float kShortestStep = 0.0001f;

}  // namespace

std::optional<ProjectilePathHit> ProjectileLeadingEdge::Test(const ProjectilePathHitResolver& resolver,
                                                             engine::Vector3 previous, engine::Vector3 next,
                                                             engine::Vector3 axis, float hitRadius, float forward0,
                                                             float forward1, TargetModel* excluded) {
    const engine::Vector3 step = next - previous;
    const float stepLength = step.Magnitude();
    return TestAlong(resolver, previous, next, stepLength > kShortestStep ? step / stepLength : axis, stepLength,
                     hitRadius, forward0, forward1, excluded);
}

std::optional<ProjectilePathHit> ProjectileLeadingEdge::TestAlong(const ProjectilePathHitResolver& resolver,
                                                                  const engine::Vector3& previous,
                                                                  const engine::Vector3& next,
                                                                  const engine::Vector3& along, float stepLength,
                                                                  float hitRadius, float forward0, float forward1,
                                                                  TargetModel* excluded) {
    const engine::Vector3 from = previous + along * forward0;
    // Along the unit step the pushed segment keeps its direction, so its length needs no square root; only a
    // standing step, tested along the axis, is measured.
    engine::Vector3 dir = along;
    // A step of 0.5 whose reach grows from 0.2 to 0.3 sweeps 0.5 + 0.3 - 0.2 = 0.6.
    float length = stepLength + forward1 - forward0;
    if (!(stepLength > kShortestStep)) {
        const engine::Vector3 segment = next + along * forward1 - from;
        length = segment.Magnitude();
        // A segment too short to normalize keeps the axis as its direction.
        if (length > kShortestStep) dir = segment / length;
    } else if (length < 0) {
        // The reach shrank by more than the step, so the front moved backwards: step 0.1 with
        // reach 0.5 to 0.2 gives -0.2, swept as 0.2 the other way.
        dir = -along;
        length = -length;
    }
    TargetModel* target = nullptr;
    engine::Vector3 point;
    // A resolver that reports a hit but leaves the target null counts as a miss.
    if (!resolver(from, dir, length, std::max(0.001f, hitRadius), excluded, target, point) || !target)
        return std::nullopt;
    // Fraction of the sweep covered at the hit; a sweep too short to divide by counts as finished.
    const float s = length <= 0.001f ? 1.0f : engine::Mathf::Clamp01(engine::Vector3::Dot(point - from, dir) / length);
    // The reach is interpolated at the hit, so halfway from 0.2 to 0.3 it takes off 0.25. It is
    // taken along the step, not dir, because the front lies ahead of the centre even when the
    // sweep runs backwards.
    return ProjectilePathHit{target, point, point - along * (forward0 + (forward1 - forward0) * s)};
}

}  // namespace quorbit

// The last step of a procedural target position: kept inside the floor and the screen-safe box, then
// pushed away from the targets placed before it, with a bounded number of deterministic attempts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/math/Mathf.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageTargetLayout.h"

namespace quorbit {
namespace {

using engine::Vector3;
using engine::Mathf::Clamp;

// Salt of attempt 0's direction; each further attempt adds the stride.
constexpr int kSeparationSalt = 907;
constexpr int kSeparationSaltStride = 31;

// Narrows [min, max], the across offsets t that keep o + a * t within [-halfLimit, halfLimit] on one
// screen axis; an axis the across offset cannot move empties the interval when o is outside.
void ApplyScreenAxisConstraint(float alongAxisOffset, float acrossAxis, float halfLimit, float& min, float& max) {
    if (std::fabs(acrossAxis) <= 0.0001f) {
        if (alongAxisOffset < -halfLimit || alongAxisOffset > halfLimit) {
            min = 1;
            max = 0;
        }
        return;
    }
    const float t1 = (-halfLimit - alongAxisOffset) / acrossAxis;
    const float t2 = (halfLimit - alongAxisOffset) / acrossAxis;
    min = std::max(min, std::min(t1, t2));
    max = std::min(max, std::max(t1, t2));
}

}  // namespace

float StageTargetLayout::ClampAcrossForScreen(Vector3 along, Vector3 acrossAxis, float alongOffset,
                                              float across) const {
    if (!BoxSet()) return across;
    const float halfAcross = screenSafeHalfAcross_;
    float min = -halfAcross, max = halfAcross;
    ApplyScreenAxisConstraint(along.x * alongOffset, acrossAxis.x, screenSafeHalfWidth_, min, max);
    ApplyScreenAxisConstraint(along.y * alongOffset, acrossAxis.y, screenSafeHalfHeight_, min, max);
    return min > max ? Clamp(across, -halfAcross, halfAcross) : Clamp(across, min, max);
}

Vector3 StageTargetLayout::ConstrainTargetPosition(Vector3 position) const {
    if (hasFloorArea_) {
        const Vector3 local = position - floorArea_.Origin;
        const float half = StageFieldTuning::DiagonalTargetSize() * 0.5f;
        // On a floor narrower than a target the bounds cross; Clamp then favours the upper one.
        const float along =
            Clamp(Vector3::Dot(local, floorArea_.Along), half - floorArea_.HalfAlong, floorArea_.HalfAlong - half);
        float across =
            Clamp(Vector3::Dot(local, floorArea_.Across), half - floorArea_.HalfAcross, floorArea_.HalfAcross - half);
        across = ClampAcrossForScreen(floorArea_.Along, floorArea_.Across, along, across);
        return floorArea_.LocalToWorld(along, across);
    }
    if (Circular() || !BoxSet()) return position;
    const Vector3 start = StartPosition();
    const Vector3 d = PathDirection();
    const Vector3 r = PathRight();
    const float along = Vector3::Dot(position - start, d);
    const float across = ClampAcrossForScreen(d, r, along, Vector3::Dot(position - start, r));
    return start + d * along + r * across;
}

float StageTargetLayout::EffectiveMinTargetSeparation() const {
    const float zoneSpacing = config_.UseTargetZones ? StreamColumnSpacing() * 0.85f : 0.0f;
    return std::max({StageFieldTuning::DiagonalTargetSize() * (1 - config_.TargetZoneOverlap), zoneSpacing,
                     config_.TargetMinSeparation});
}

Vector3 StageTargetLayout::SeparationCandidate(int index, int attempt, Vector3 basePosition, float minDistance) const {
    const Vector3 along = Circular() ? Vector3{0, 1, 0} : PathDirection();
    const Vector3 across = Circular() ? Vector3{1, 0, 0} : PathRight();
    const float theta =
        PositiveNoise(index, kSeparationSalt + kSeparationSaltStride * attempt) * 2 * engine::Mathf::kPi;
    // Rings widen from 0.53 to 1.75 times the distance over the attempts.
    const float radius =
        minDistance * (0.45f + 1.3f * engine::Mathf::Clamp01(static_cast<float>(attempt + 1) * 0.0625f));
    return basePosition + across * (radius * std::cos(theta)) + along * (radius * std::sin(theta));
}

float StageTargetLayout::ClosestResolvedDistanceSqr(Vector3 position) const {
    float closest = std::numeric_limits<float>::infinity();
    for (const Vector3& resolved : resolvedTargetPositions_)
        closest = std::min(closest, (position - resolved).SqrMagnitude());
    return closest;
}

Vector3 StageTargetLayout::ResolveSeparatedTargetPosition(int index, Vector3 basePosition) {
    if (index >= 0 && static_cast<std::size_t>(index) < resolvedTargetPositions_.size()) {
        return resolvedTargetPositions_[static_cast<std::size_t>(index)];
    }
    const float minDistance = EffectiveMinTargetSeparation();
    const float wanted = minDistance * minDistance;
    Vector3 best = ConstrainTargetPosition(basePosition);
    float bestDistance = ClosestResolvedDistanceSqr(best);
    if (bestDistance >= wanted) return StoreResolvedTargetPosition(index, best);
    // Every attempt circles the raw base, not the best so far, so the order of attempts is fixed.
    for (int attempt = 0; attempt < StageFieldTuning::TargetSeparationAttempts; ++attempt) {
        const Vector3 candidate =
            ConstrainTargetPosition(SeparationCandidate(index, attempt, basePosition, minDistance));
        const float distance = ClosestResolvedDistanceSqr(candidate);
        if (distance > bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        if (distance >= wanted) return StoreResolvedTargetPosition(index, candidate);
    }
    return StoreResolvedTargetPosition(index, best);
}

Vector3 StageTargetLayout::StoreResolvedTargetPosition(int index, Vector3 position) {
    const auto slot = static_cast<std::size_t>(index);
    // Skipped indices take copies of this position, and keep them.
    if (resolvedTargetPositions_.size() <= slot)
        resolvedTargetPositions_.resize(slot + 1, position);
    else
        resolvedTargetPositions_[slot] = position;
    return position;
}

}  // namespace quorbit

/*
 * Sorts the keys once on construction, then finds the segment around a time by binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave time between the first and last keys, so next has a neighbour before
    // it and a strictly later time, which keeps the divisor above 0. Keys (0, 0) and (2, 10) give
    // 5 at time 1.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& before = *(next - 1);
    return Mathf::LerpUnclamped(before.value, next->value, (time - before.time) / (next->time - before.time));
}

}  // namespace engine

#pragma once
// A curve of keys (time, value) evaluated by straight lines between neighbouring keys and held flat
// before the first and after the last; no keys reads as 0.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

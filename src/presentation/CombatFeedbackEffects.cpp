/*
 * Turns an effect's progress into a pose by fixed curves; nothing is stored, so the same t and
 * fields give the same pose.
 */
#include "presentation/CombatFeedbackEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace quorbit {

using engine::Mathf::Clamp01;

// Over its life a break grows from 0.30 to 1.25 and a hit from 0.26 to 0.84, while alpha falls
// evenly to 0.
FeedbackPose Burst::At(float t) const {
    const float c = Clamp01(t);
    const float scale = IsBreak ? 0.30f + 0.95f * c : 0.26f + 0.58f * c;
    return {.position = Start, .scale = engine::Vector3::One() * scale, .alpha = (IsBreak ? 0.90f : 0.86f) * (1 - c)};
}

FeedbackPose CoinDrop::At(float t) const {
    float e = Clamp01(t / 0.72f);
    // Eases out: at t = 0.36, e goes from 0.5 to 0.75, so the coin slows toward End. The nested
    // lerps below make a quadratic curve that bends toward Peak.
    e = 1 - (1 - e) * (1 - e);
    const engine::Vector3 position =
        engine::Vector3::Lerp(engine::Vector3::Lerp(Start, Peak, e), engine::Vector3::Lerp(Peak, End, e), e);
    float f = Clamp01((t - 0.52f) / 0.48f);
    f = std::min(f * f, 1.0f);
    return {.position = position,
            .rotation = engine::Quaternion::Euler(0, 0, RotationSpeed * t),
            .scale = engine::Vector3::One() * (Scale * (1 - 0.62f * f)),
            .alpha = 1 - f};
}

FeedbackPose LineHitSpark::At(float t) const {
    const float c = Clamp01(t);
    const float s = 1.22f * StartScale + c * (0.28f * StartScale - 1.22f * StartScale);
    return {.position = Start,
            .rotation = Rotation,
            .scale = {(1.45f + 0.32f * std::sin(engine::Mathf::kPi * t)) * s, s, 1},
            .alpha = 0.95f * (1 - std::min(t * t, 1.0f))};
}

}  // namespace quorbit

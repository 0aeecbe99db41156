/*
 * Steps one opacity value through a timed fade: BeginFade sets the ends, Update moves between
 * them, and Gone tells the owner when to drop the layer.
 */
#include "stage/backdrop/BackdropFade.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace quorbit {

namespace {

constexpr float MinimumDuration = 0.01f;
// Below this a faded-out layer shows nothing.
constexpr float GoneAlpha = 0.001f;

}  // namespace

void BackdropFade::BeginFade(float from, float to, float duration, bool destroyAfterFade) {
    from_ = from;
    to_ = to;
    duration_ = std::max(duration, MinimumDuration);
    elapsed_ = 0;
    alpha_ = from;
    fading_ = true;
    destroyAfterFade_ = destroyAfterFade;
}

bool BackdropFade::Update(float dt) {
    if (!fading_) return false;
    elapsed_ += std::max(dt, 0.0f);
    const float t = engine::Mathf::Clamp01(elapsed_ / duration_);
    // A quarter of the way the curve gives 0.15625, so a fade from 1 to 0 stands at 0.84375.
    alpha_ = from_ + (to_ - from_) * (3 * t * t - 2 * t * t * t);
    if (t >= 1) {
        fading_ = false;
        alpha_ = to_;
    }
    return true;
}

bool BackdropFade::Gone() const { return destroyAfterFade_ && !fading_ && alpha_ <= GoneAlpha; }

}  // namespace quorbit

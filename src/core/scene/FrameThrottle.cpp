#include "core/scene/FrameThrottle.h"

namespace quorbit {

FrameThrottle::FrameThrottle(float hz) : interval_(hz > 0 ? 1.0f / hz : 0.0f) {}

bool FrameThrottle::Ready(float dt) {
    if (interval_ == 0) return true;
    accumulated_ += dt;
    if (accumulated_ < interval_) return false;
    // One interval only: a backlog gives one tick per call, never several at once.
    accumulated_ -= interval_;
    return true;
}

}  // namespace quorbit

/*
 * Cycles through sprites on a timer, returning one only on the call that changes frame and null
 * otherwise.
 */
#include "actors/view/MountFrameAnimation.h"

#include <utility>

namespace quorbit {

void MountFrameAnimation::Configure(std::vector<engine::SpriteHandle> frames, float interval) {
    frames_ = std::move(frames);
    interval_ = interval;
    index_ = 0;
    timer_ = 0;
}

void MountFrameAnimation::Reset() { Configure({}, defaultInterval_); }

engine::SpriteHandle MountFrameAnimation::Step(float dt) {
    if (!Animates()) return nullptr;
    timer_ += dt;
    if (timer_ < interval_) return nullptr;
    // Carries the excess over: interval 0.1 and timer 0.13 leave 0.03.
    timer_ -= interval_;
    index_ = (index_ + 1) % static_cast<int>(frames_.size());
    return frames_[index_];
}

}  // namespace quorbit

#pragma once
// One frame list of a mount (its body or its overlay) with its clock: with more than one frame it steps
// one frame per interval, wrapping, and never more than one frame per call. Seconds.

#include <vector>

#include "engine/render/Sprite.h"

namespace quorbit {

class MountFrameAnimation {
public:
    static constexpr float DefaultBodyInterval = 0.1f;
    static constexpr float DefaultOverlayInterval = 0.07f;

    explicit MountFrameAnimation(float defaultInterval)
        : defaultInterval_(defaultInterval), interval_(defaultInterval) {}

    // The frames and interval to run from the first frame.
    void Configure(std::vector<engine::SpriteHandle> frames, float interval);
    // No frames, the default interval, at the first frame.
    void Reset();

    const std::vector<engine::SpriteHandle>& Frames() const { return frames_; }
    bool Animates() const { return frames_.size() > 1; }
    float Interval() const { return interval_; }
    // Advances the clock by dt; the frame to show when it stepped, else none.
    engine::SpriteHandle Step(float dt);

private:
    float defaultInterval_;
    float interval_;
    std::vector<engine::SpriteHandle> frames_;
    int index_ = 0;
    float timer_ = 0;
};

}  // namespace quorbit

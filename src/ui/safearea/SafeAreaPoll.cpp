/*
 * Calls back when the screen no longer matches a stored snapshot of its safe area and size. Start
 * clears the snapshot, applies and sets the timer, whose ticks only compare. The snapshot is taken
 * by Remember alone, so the callback must call it after applying, or each later tick that still
 * sees a difference applies again.
 */
#include "ui/safearea/SafeAreaPoll.h"

#include <utility>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

namespace quorbit {

void SafeAreaPoll::Start(std::function<void()> apply) {
    // Ends an earlier timer first, so a restart does not leave two polling.
    Stop();
    lastSafeArea_ = {};
    lastWidth_ = 0;
    lastHeight_ = 0;
    // Must run before the timer is made, because the function is moved into its callback there.
    apply();
    timer_ = engine::Scheduler::Every(PollInterval, engine::TimeKind::Real, [this, apply = std::move(apply)] {
        if (Changed()) apply();
    });
}

// The timer's callback holds this object's address, so the timer must not outlive it; the
// destructor stops it too.
void SafeAreaPoll::Stop() {
    engine::Scheduler::Cancel(timer_);
    timer_ = {};
}

bool SafeAreaPoll::Changed() const {
    const engine::Rect safe = engine::Screen::SafeArea();
    return safe.x != lastSafeArea_.x || safe.y != lastSafeArea_.y || safe.width != lastSafeArea_.width ||
           safe.height != lastSafeArea_.height || engine::Screen::Width() != lastWidth_ ||
           engine::Screen::Height() != lastHeight_;
}

void SafeAreaPoll::Remember() {
    lastSafeArea_ = engine::Screen::SafeArea();
    lastWidth_ = engine::Screen::Width();
    lastHeight_ = engine::Screen::Height();
}

float SafeAreaPoll::TopInset(const engine::GameObject& object) {
    const engine::Canvas* canvas = engine::Canvas::Enclosing(object);
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // An inset of 90 pixels at scale factor 1.5 is 60 canvas units.
    return engine::SafeArea::TopInset() / (scale > 0 ? scale : 1);
}

}  // namespace quorbit

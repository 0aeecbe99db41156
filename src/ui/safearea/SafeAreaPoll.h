#pragma once
// What the safe-area components share: while enabled they apply once, then look every half second of real
// time whether the screen's safe area or size changed since they last applied, and apply again only then.
// Also the top inset they move by, in the units of the element's canvas.

#include <functional>

#include "engine/core/Scheduler.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
}

namespace quorbit {

class SafeAreaPoll {
public:
    static constexpr double PollInterval = 0.5;

    SafeAreaPoll() = default;
    SafeAreaPoll(const SafeAreaPoll&) = delete;
    SafeAreaPoll& operator=(const SafeAreaPoll&) = delete;
    ~SafeAreaPoll() { Stop(); }

    // Forgets what was applied, applies, and polls until stopped.
    void Start(std::function<void()> apply);
    void Stop();
    // The safe area or the screen size differs from what was last remembered.
    bool Changed() const;
    // Remembers the current safe area and screen size as applied.
    void Remember();

    // Pixels the safe area leaves uncovered above it, divided by the scale factor of the nearest canvas
    // on the object or above it (1 without a canvas or with a factor that is not positive).
    static float TopInset(const engine::GameObject& object);

private:
    engine::TimerHandle timer_{};
    engine::Rect lastSafeArea_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace quorbit

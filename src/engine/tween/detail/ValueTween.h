#pragma once
// A tween of one value: reads its start through a getter when it starts, then sets eased values.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/tween/detail/TweenNode.h"
#include "engine/tween/detail/TweenValues.h"

namespace engine::detail {

template <class T>
class ValueTween final : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(std::max(0.0f, duration)) {}

    double Duration() const override { return duration_; }

    // Heads for a new end over a new duration; once started, from the target's current value and from the
    // start of the first loop again.
    void ChangeEnd(T end, float duration) {
        end_ = end;
        duration_ = std::max(0.0f, duration);
        if (!Started() || !CheckLink()) return;
        start_ = getter_();
        Restart();
    }

protected:
    void Startup() override { start_ = getter_(); }

    void Render(std::int64_t loop, double loopTime, bool) override {
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        double progress = duration_ > 0 ? loopTime / duration_ : 1.0;
        if (backwards) progress = 1.0 - progress;
        T from = start_, to = end_;
        if (loopType == LoopType::Incremental) {
            from = TweenStep(start_, end_, loop);
            to = TweenStep(start_, end_, loop + 1);
        }
        const T value = TweenLerp(from, to, ease.Evaluate(static_cast<float>(progress)));
        // The target may have died in a callback of this very step.
        if (CheckLink()) setter_(value);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    float duration_;
};

}  // namespace engine::detail

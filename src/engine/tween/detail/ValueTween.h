#pragma once
// A tween of one value: reads its start from the target when it starts, then sets eased values. How the
// value is read and written is the subclass's: through getter and setter functions, or straight through a
// target's member functions, which need no function wrapper (and no allocation) to hold.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/tween/detail/TweenNode.h"
#include "engine/tween/detail/TweenValues.h"

namespace engine::detail {

template <class T>
class ValueTween : public TweenNode {
public:
    ValueTween(T end, float duration) : end_(end), duration_(std::max(0.0f, duration)) {}

    double Duration() const override { return duration_; }

    // Heads for a new end over a new duration; once started, from the target's current value and from the
    // start of the first loop again.
    void ChangeEnd(T end, float duration) {
        end_ = end;
        duration_ = std::max(0.0f, duration);
        if (!Started() || !CheckLink()) return;
        start_ = Read();
        Restart();
    }

protected:
    virtual T Read() = 0;
    virtual void Write(T value) = 0;

    void Startup() override { start_ = Read(); }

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
        if (CheckLink()) Write(value);
    }

private:
    T start_{};
    T end_;
    float duration_;
};

template <class T>
class FunctionTween final : public ValueTween<T> {
public:
    FunctionTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : ValueTween<T>(end, duration), getter_(std::move(getter)), setter_(std::move(setter)) {}

protected:
    T Read() override { return getter_(); }
    void Write(T value) override { setter_(value); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

// The target must outlive every call: the tween is linked to it.
template <class Target, class T, class Getter, class Setter>
class MemberTween final : public ValueTween<T> {
public:
    MemberTween(Target& target, Getter getter, Setter setter, T end, float duration)
        : ValueTween<T>(end, duration), target_(&target), getter_(getter), setter_(setter) {}

protected:
    T Read() override { return std::invoke(getter_, *target_); }
    void Write(T value) override { std::invoke(setter_, *target_, value); }

private:
    Target* target_;
    Getter getter_;
    Setter setter_;
};

}  // namespace engine::detail

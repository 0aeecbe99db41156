#pragma once
// A timeline of nested tweens and callbacks placed at fixed seconds.

#include <memory>
#include <vector>

#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

class SequenceNode final : public TweenNode {
public:
    double Duration() const override { return duration_; }

    // Places a nested tween (its delay and loops included) at `at` seconds.
    void Insert(double at, std::shared_ptr<TweenNode> tween);
    // Places a tween in front of everything, which moves later by its length.
    void Prepend(std::shared_ptr<TweenNode> tween);
    void InsertCallback(double at, std::function<void()> call);
    // Empty time at the end, or in front of everything.
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    // Where the last placed tween, callback or interval starts.
    double LastStart() const { return lastStart_; }

protected:
    void Startup() override;
    void Render(std::int64_t loop, double loopTime, bool fireCallbacks) override;
    void KillNested() override;
    void DropNested() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenNode> tween;  // none for a callback
        std::function<void()> call;
    };

    void Shift(double seconds);
    void PlayForward(double from, double to, bool fireCallbacks);
    void PlayBackward(double to);

    std::vector<Item> items_;
    double duration_ = 0;
    double lastStart_ = 0;
    std::int64_t renderedLoop_ = -1;
    double renderedTime_ = -1;  // before the start, so callbacks at 0 run
};

}  // namespace engine::detail

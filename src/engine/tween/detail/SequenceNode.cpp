/*
 * Plays nested tweens and callbacks along one timeline. Placing an item stretches the duration to
 * cover it, Startup sorts the items by time, and Render turns loop and time into a move forward or
 * backward over them. Only forward moves run callbacks, so the return leg of a Yoyo loop is
 * silent.
 */
#include "engine/tween/detail/SequenceNode.h"

#include <algorithm>

namespace engine::detail {

void SequenceNode::Insert(double at, std::shared_ptr<TweenNode> tween) {
    at = std::max(0.0, at);
    duration_ = std::max(duration_, at + tween->TotalDuration());
    lastStart_ = at;
    // From here the tween counts as nested, so Tweens stops stepping it and drops it from its
    // list; items_ keeps it alive instead. This node must itself be owned by a shared_ptr.
    tween->parent = weak_from_this();
    items_.push_back({at, std::move(tween), {}});
}

void SequenceNode::Prepend(std::shared_ptr<TweenNode> tween) {
    // The length is read before the tween is moved away. With 2 seconds placed, prepending 0.5
    // moves the items by 0.5 and makes the duration 2.5, which Insert leaves as it is.
    Shift(tween->TotalDuration());
    Insert(0, std::move(tween));
}

void SequenceNode::InsertCallback(double at, std::function<void()> call) {
    at = std::max(0.0, at);
    duration_ = std::max(duration_, at);
    lastStart_ = at;
    items_.push_back({at, nullptr, std::move(call)});
}

void SequenceNode::AppendInterval(double seconds) {
    lastStart_ = duration_;
    duration_ += std::max(0.0, seconds);
}

void SequenceNode::PrependInterval(double seconds) {
    Shift(std::max(0.0, seconds));
    lastStart_ = 0;
}

// Leaves lastStart_ stale, so both callers set it afterwards.
void SequenceNode::Shift(double seconds) {
    for (Item& item : items_) item.start += seconds;
    duration_ += seconds;
}

void SequenceNode::Startup() {
    // Items play in time order; equal times keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceNode::Render(std::int64_t loop, double loopTime, bool fireCallbacks) {
    // Odd Yoyo loops run mirrored: with a duration of 4, one second into loop 1 shows time 3.
    const double t = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration_ - loopTime : loopTime;

    if (loopType != LoopType::Yoyo && renderedLoop_ >= 0 && loop > renderedLoop_) {
        // A new loop starts over: put every part back to its start first.
        PlayBackward(0);
        renderedTime_ = -1;
    }
    renderedLoop_ = loop;
    if (t >= renderedTime_) {
        const double from = renderedTime_;
        renderedTime_ = t;
        PlayForward(from, t, fireCallbacks);
    } else {
        // Back at the very start, callbacks at 0 run again when play leaves it.
        renderedTime_ = t > 0 ? t : -1;
        PlayBackward(t);
    }
}

// A callback runs when its start lies after `from` and no later than `to`, give or take the
// tolerance. One at 1.0 runs in the step from 0.9 to 1.1 and not in the next, which starts at 1.1.
void SequenceNode::PlayForward(double from, double to, bool fireCallbacks) {
    const auto self = shared_from_this();
    for (const Item& item : items_) {
        if (to + kTimeTolerance < item.start) break;  // sorted: nothing later is reached yet
        if (item.tween) {
            item.tween->Goto(to - item.start, fireCallbacks);
        } else if (fireCallbacks && from + kTimeTolerance < item.start && item.call) {
            const std::function<void()> call = item.call;
            call();
        }
        if (Killed()) return;
    }
}

// Goes from last to first, so where several parts drive one value, the earliest writes last and
// its start remains. Parts that never started have nothing to put back.
void SequenceNode::PlayBackward(double to) {
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        if (item.tween && item.tween->Started()) item.tween->Goto(to - item.start, false);
    }
}

void SequenceNode::KillNested() {
    for (const Item& item : items_)
        if (item.tween) item.tween->Kill();
}

void SequenceNode::DropNested() {
    for (const Item& item : items_)
        if (item.tween) item.tween->Drop();
}

}  // namespace engine::detail


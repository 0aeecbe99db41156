#include "engine/tween/detail/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

double TweenNode::TotalDuration() const {
    const double d = Duration();
    if (loops < 0 && d > 0) return std::numeric_limits<double>::infinity();
    return delay + d * std::max(loops, 1);
}

bool TweenNode::CheckLink() {
    if (linkDead_) return false;
    if (!link || link()) return true;
    linkDead_ = true;
    // Inside a sequence only this part stops; the sequence goes on with its other parts.
    if (!Nested()) Kill();
    return false;
}

bool TweenNode::Fire(const std::function<void()>& callback) {
    if (!callback) return true;
    // A copy, so that a callback replacing itself through its handle stays alive while it runs.
    const std::function<void()> call = callback;
    const std::int64_t restarts = restarts_;
    call();
    return !killed_ && restarts_ == restarts;
}

void TweenNode::Goto(double to, bool fireCallbacks) {
    if (killed_ || !CheckLink()) return;
    const auto self = shared_from_this();  // a callback may drop the last owner
    const double total = TotalDuration();
    to = to > total - kTimeTolerance ? total : std::max(to, 0.0);
    const bool forward = to >= elapsed_;
    const bool fire = fireCallbacks && forward;
    elapsed_ = to;
    // A finished part of a sequence keeps its end value without being set again every frame.
    if (forward && completed_) return;

    if (to + kTimeTolerance < delay) {
        // Back inside the delay: show the start again.
        if (started_ && !forward) {
            completedLoops_ = 0;
            completed_ = false;
            Render(0, 0, false);
        }
        return;
    }
    if (!started_) {
        if (!forward) return;  // never reached, nothing to put back
        started_ = true;
        Startup();
        if (killed_ || !CheckLink()) return;
        if (fire && !Fire(onStart)) return;
    }

    const double d = Duration();
    const std::int64_t lastLoop = loops < 0 ? std::numeric_limits<std::int64_t>::max() : std::max(loops, 1) - 1;
    std::int64_t loop = loops < 0 ? 0 : lastLoop;  // a loop without length is over at once
    double loopTime = d;
    if (d > 0) {
        const double position = std::max(0.0, to - delay);
        const double slack = std::min(kTimeTolerance, d / 4);
        loop = static_cast<std::int64_t>(std::floor((position + slack) / d));
        loopTime = std::max(0.0, position - static_cast<double>(loop) * d);
        // A loop's end belongs to that loop, so a frame landing on it shows the end value.
        if (loop > 0 && loopTime <= slack) {
            --loop;
            loopTime = d;
        }
        if (loop >= lastLoop) {
            loop = lastLoop;
            loopTime = std::min(loopTime, d);
        }
    }
    const bool loopEnd = loopTime >= d;
    const bool atEnd = loopEnd && (loop == lastLoop || d <= 0);

    if (fire) {
        // Every loop passed in this step ends on its end value and reports its completion.
        while (completedLoops_ < loop) {
            Render(completedLoops_, d, true);
            if (killed_) return;
            ++completedLoops_;
            if (!Fire(onStepComplete)) return;
        }
    }
    Render(loop, loopTime, fire);
    if (killed_) return;
    const std::int64_t done = loopEnd ? loop + 1 : loop;
    const bool loopDone = done > completedLoops_;
    const bool wasCompleted = completed_;
    completedLoops_ = done;
    completed_ = atEnd;
    if (!fire || !Fire(onUpdate) || !loopDone || !Fire(onStepComplete)) return;
    if (atEnd && !wasCompleted) Fire(onComplete);
}

void TweenNode::Kill() {
    if (killed_) return;
    const auto self = shared_from_this();
    killed_ = true;
    Fire(onKill);
    KillNested();
}

void TweenNode::Restart() {
    elapsed_ = delay;
    completedLoops_ = 0;
    completed_ = false;
    ++restarts_;
}

void TweenNode::Drop() {
    killed_ = true;
    DropNested();
}

}  // namespace engine::detail

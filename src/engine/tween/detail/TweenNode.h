#pragma once
// Timing, loops, callbacks and the link of one tween or sequence; shared by both kinds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

// Frame times are floats, so a sum of frames can fall a hair short of a time it reaches exactly; times
// this close count as reached. Far below any frame, above the rounding of minutes of float frames.
inline constexpr double kTimeTolerance = 1e-5;

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    virtual ~TweenNode() = default;

    // Options; read at every step, so they may change while the tween runs unless noted.
    float delay = 0;                  // seconds before the first loop; fixed once nested
    int loops = 1;                    // -1 repeats forever; fixed once nested
    LoopType loopType = LoopType::Restart;
    EaseCurve ease = Ease::OutQuad;   // value tweens only
    bool unscaled = false;            // top level only: follow unscaled instead of scaled time
    float timeScale = 1;              // top level only
    std::string id;
    std::function<bool()> link;       // the target is alive; false kills the tween quietly
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    std::weak_ptr<TweenNode> parent;  // the sequence holding this one, if any
    std::int64_t bornFrame = 0;       // top level tweens first advance in the frame after this
    bool paused = false;

    // Seconds of one loop, without the delay.
    virtual double Duration() const = 0;
    // Delay plus every loop; infinity for endless loops.
    double TotalDuration() const;
    double Elapsed() const { return elapsed_; }
    std::int64_t CompletedLoops() const { return completedLoops_; }
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Killed() const { return killed_; }
    bool Nested() const { return !parent.expired(); }

    // Moves to the given seconds since start (delay included) and renders there. Moving forward with
    // fireCallbacks runs the callbacks passed on the way; a callback may kill the tween, which stops it.
    void Goto(double elapsed, bool fireCallbacks);
    // Marks the tween dead and runs OnKill (then those of nested tweens); once only.
    void Kill();
    // Drops the tween without any callback (static reset).
    void Drop();
    // Plays again from the start of its first loop, without waiting its delay again; a step in progress
    // stops after the callback that restarted it. The caller sets the new start first.
    void Restart();
    // False once the link has read false; the tween then never touches its target again.
    bool CheckLink();

protected:
    // Runs once, on the first render after the delay (a value tween reads its start here).
    virtual void Startup() {}
    // Renders loop `loop` at `loopTime` seconds into it.
    virtual void Render(std::int64_t loop, double loopTime, bool fireCallbacks) = 0;
    virtual void KillNested() {}
    virtual void DropNested() {}
    // Runs a callback when set; false when the tween died or restarted during it.
    bool Fire(const std::function<void()>& callback);

private:
    double elapsed_ = 0;
    std::int64_t completedLoops_ = 0;
    std::int64_t restarts_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool linkDead_ = false;
};

}  // namespace engine::detail

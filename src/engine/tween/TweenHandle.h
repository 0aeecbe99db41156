#pragma once
// A weak handle to a tween or sequence: options, callbacks and control. A handle never dangles:
// once its tween is killed or has completed it reads as dead and every call on it does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
class TweenNode;
}

class TweenHandle {
public:
    // A handle to nothing; reads as dead.
    TweenHandle() = default;

    // True until the tween is killed or completes; a tween inside a sequence lives as long as the sequence.
    bool IsActive() const;
    // Active, not paused and not finished; a tween inside a sequence reports its outermost sequence.
    bool IsPlaying() const;
    // Seconds of one loop, without the delay; 0 when dead.
    double Duration() const;
    // Delay plus every loop, in seconds; infinity for endless loops, 0 when dead.
    double TotalDuration() const;
    // Seconds played since the tween's first step, delay included; 0 when dead.
    double Elapsed() const;
    // Loops finished so far; 0 when dead.
    std::int64_t CompletedLoops() const;

    // Options. Each returns this handle for chaining. Delay and loops are fixed once the tween is in a
    // sequence; update mode and time scale matter only for a tween that is in none.
    // Ease of a value tween; a sequence runs its timeline linearly and its parts ease themselves.
    TweenHandle& SetEase(EaseCurve ease);
    // A Back ease that swings past its ends by this overshoot instead of kDefaultOvershoot.
    TweenHandle& SetEase(Ease ease, float overshoot);
    // Custom curve: eased progress as a function of linear progress in [0, 1].
    TweenHandle& SetEase(std::function<float(float)> curve);
    // Seconds to wait before the first loop.
    TweenHandle& SetDelay(float seconds);
    // Number of loops, -1 for endless (refused inside a sequence, which plays it once).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance on unscaled time, so a time scale of 0 does not stop it.
    TweenHandle& SetUpdate(bool unscaledTime);
    // Multiplies the frame's seconds for this tween; negative is taken as 0.
    TweenHandle& SetTimeScale(float scale);
    // Name for Tweens::Kill(id).
    TweenHandle& SetId(std::string id);
    // The target's liveness. Once it reads false the tween is killed (OnKill runs) without touching the
    // target again; inside a sequence only this part stops.
    TweenHandle& SetLink(std::function<bool()> isAlive);
    // Ties the tween to a scene object: it dies once Destroy is called on the object or an ancestor.
    TweenHandle& SetLink(const GameObject& object);
    // Ties the tween to a component: it dies with the component or with its object.
    TweenHandle& SetLink(const Component& component);
    // Ties the tween to the object that owns the transform.
    TweenHandle& SetLink(const Transform& transform);

    // Callbacks, one of each kind (a later one replaces the earlier). OnStart runs on the first step after
    // the delay, OnUpdate after every step, OnStepComplete at the end of every loop, OnComplete at the end
    // of the last loop, OnKill when the tween dies for any reason (completion included, after OnComplete).
    TweenHandle& OnStart(std::function<void()> call);
    TweenHandle& OnUpdate(std::function<void()> call);
    TweenHandle& OnStepComplete(std::function<void()> call);
    TweenHandle& OnComplete(std::function<void()> call);
    TweenHandle& OnKill(std::function<void()> call);

    // Control; a tween inside a sequence is controlled through its sequence (refused with a warning).
    void Pause();
    void Play();
    // Kills the tween; with complete, first sends it to its end as Complete does.
    void Kill(bool complete = false);
    // Sends the tween to its end, running the callbacks on the way, then kills it. No effect with endless loops.
    void Complete();
    // Redirects a value tween to `end` over `duration` seconds (negative taken as 0), counted from the next
    // frame. A started tween restarts from the target's current value, its loops from the first, without
    // waiting its delay or running OnStart again; before its start only the end and duration change.
    // Refused with a warning for a sequence, a tween inside one, or a tween of another value type.
    TweenHandle& ChangeEndValue(float end, float duration);
    TweenHandle& ChangeEndValue(Vector2 end, float duration);
    TweenHandle& ChangeEndValue(Vector3 end, float duration);
    TweenHandle& ChangeEndValue(Color end, float duration);
    TweenHandle& ChangeEndValue(Quaternion end, float duration);

protected:
    explicit TweenHandle(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    // The live tween, or none.
    std::shared_ptr<detail::TweenNode> Node() const;

private:
    std::shared_ptr<detail::TweenNode> TopLevelNode() const;
    template <class T>
    TweenHandle& ChangeEnd(T end, float duration);

    std::weak_ptr<detail::TweenNode> node_;

    friend class Tween;
    friend class Sequence;
};

}  // namespace engine

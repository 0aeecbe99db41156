#pragma once
// A timeline of tweens and callbacks. Parts placed at the same time run together. A sequence is built
// before it starts; a tween added to it leaves the frame's update and plays only as its part.

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class SequenceNode;
}

class Sequence : public TweenHandle {
public:
    // A handle to nothing; reads as dead.
    Sequence() = default;
    // An empty sequence (duration 0); it advances from the next frame.
    static Sequence Create();

    // Each placing call takes a tween (or sequence) that has not started and is in no sequence, counting
    // its delay and loops; anything else, or a call on a started or nested sequence, is refused with a warning.

    // Places the tween at the end.
    Sequence& Append(const TweenHandle& tween);
    // Places the tween where the last placed tween, callback or interval starts.
    Sequence& Join(const TweenHandle& tween);
    // Places the tween at `atSeconds` from the start.
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // Places the tween at the start; everything else moves later by its length.
    Sequence& Prepend(const TweenHandle& tween);
    // Empty seconds at the end.
    Sequence& AppendInterval(float seconds);
    // Empty seconds at the start; everything else moves later.
    Sequence& PrependInterval(float seconds);
    // A call at the end; it runs when play passes its time forwards.
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);

private:
    using TweenHandle::TweenHandle;
    // The sequence's node when it may still be built, else none (after warning).
    std::shared_ptr<detail::SequenceNode> Building() const;
    // The tween's node when it may be added, else none (after warning).
    static std::shared_ptr<detail::TweenNode> Addable(const TweenHandle& tween);
    Sequence& Place(const TweenHandle& tween, bool prepend, double at);
};

}  // namespace engine

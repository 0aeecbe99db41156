/*
 * Builds a timeline by checking each request and passing it to the sequence's node. Tweens go
 * through Place, which asks Building whether the sequence may still change and Addable whether the
 * tween may join. Intervals and callbacks need only Building. A refused call changes nothing on
 * the timeline and still returns the sequence, so a chain of calls carries on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/SequenceNode.h"
#include "engine/tween/detail/TweenNodePool.h"

namespace engine {

Sequence Sequence::Create() {
    auto node = detail::MakeTweenNode<detail::SequenceNode>();
    Tweens::Add(node);
    return Sequence(node);
}

std::shared_ptr<detail::SequenceNode> Sequence::Building() const {
    const auto node = Node();
    // A handle without a node gives null with no warning; the warning is for sequences that have
    // started or are nested.
    if (!node) return nullptr;
    if (node->Started() || node->Nested()) {
        Log::Warning("[Tween] A sequence is built before it starts and before it is nested");
        return nullptr;
    }
    // Only Create makes a Sequence handle, so its node is a sequence.
    return std::static_pointer_cast<detail::SequenceNode>(node);
}

std::shared_ptr<detail::TweenNode> Sequence::Addable(const TweenHandle& tween) {
    const auto node = tween.Node();
    if (!node || node->Started() || node->Nested()) {
        Log::Warning("[Tween] A sequence takes only a live tween that has not started and is in no sequence");
        return nullptr;
    }
    // A negative loop count means endless, which would leave the timeline without an end. The
    // count is changed on the tween's own node.
    if (node->loops < 0) {
        Log::Warning("[Tween] A tween inside a sequence cannot loop forever; it plays once");
        node->loops = 1;
    }
    return node;
}

Sequence& Sequence::Place(const TweenHandle& tween, bool prepend, double at) {
    // Asked before Addable, so a sequence that can no longer be built does not alter the tween's
    // loop count.
    const auto sequence = Building();
    if (!sequence) return *this;
    const auto node = Addable(tween);
    if (!node) return *this;
    // Only the direct case needs a test: a sequence already inside another one is nested, and
    // Building refuses to add to it.
    if (node == sequence) {
        Log::Warning("[Tween] A sequence cannot hold itself");
        return *this;
    }
    if (prepend) {
        sequence->Prepend(node);
    } else {
        sequence->Insert(at, node);
    }
    Tweens::Tidy();
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The end is read anew on each call, so successive appends follow one another: after 2 seconds
    // of content the tween lands at 2. Without a node the 0 goes unused, because Place stops at
    // Building.
    const auto node = Node();
    return Place(tween, false, node ? node->Duration() : 0);
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // The cast comes before any check, which works for a null pointer too; Place then does the
    // refusing.
    const auto node = std::static_pointer_cast<detail::SequenceNode>(Node());
    return Place(tween, false, node ? node->LastStart() : 0);
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) { return Place(tween, false, atSeconds); }

// The time is ignored when prepending, so the 0 is only a filler.
Sequence& Sequence::Prepend(const TweenHandle& tween) { return Place(tween, true, 0); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto sequence = Building()) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (const auto sequence = Building()) sequence->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // The callback is moved only once the sequence is known to accept it.
    if (const auto sequence = Building()) sequence->InsertCallback(sequence->Duration(), std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (const auto sequence = Building()) sequence->InsertCallback(atSeconds, std::move(call));
    return *this;
}

}  // namespace engine

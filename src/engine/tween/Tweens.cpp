/*
 * Owns the top-level tweens and moves them forward once per frame. Add stamps a node with the
 * current frame, Update steps the nodes born earlier, and Tidy forgets those that died or were
 * taken into a sequence. Callbacks may add or kill tweens in mid-walk, so nothing is erased until
 * the walk is over.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {
namespace {

using detail::TweenNode;

struct State {
    std::vector<std::shared_ptr<TweenNode>> tweens;
    bool updating = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Tweens::Add(std::shared_ptr<TweenNode> node) {
    node->bornFrame = Time::FrameCount();
    S().tweens.push_back(std::move(node));
}

void Tweens::Tidy() {
    // Erasing now would shift the later entries under the index in Update, which would then skip a
    // tween.
    if (S().updating) return;
    std::erase_if(S().tweens, [](const std::shared_ptr<TweenNode>& node) { return node->Killed() || node->Nested(); });
}

// The caller must pass a pointer held outside the list, since a callback that adds a tween may
// reallocate the list.
void Tweens::Kill(const std::shared_ptr<TweenNode>& node, bool complete) {
    if (complete && node->loops >= 0) node->Goto(node->TotalDuration(), true);
    node->Kill();
    Tidy();
}

void Tweens::Update() {
    State& s = S();
    struct Walking {
        State& s;
        explicit Walking(State& state) : s(state) { s.updating = true; }
        ~Walking() {
            // The flag has to be cleared first, or Tidy would return at once.
            s.updating = false;
            Tidy();
        }
    } walking{s};

    const std::int64_t frame = Time::FrameCount();
    // By index: callbacks may create tweens, which land at the end and wait for the next frame.
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
        // A copy, because a callback that creates a tween may move the vector's storage.
        const std::shared_ptr<TweenNode> node = s.tweens[i];
        if (node->Killed() || node->Nested() || node->bornFrame >= frame) continue;
        // The link is checked before the pause, so a paused tween still dies with its target.
        if (!node->CheckLink() || node->paused) continue;
        const float seconds = node->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        node->Goto(node->Elapsed() + static_cast<double>(seconds) * node->timeScale, true);
        if (node->Completed()) node->Kill();
    }
}

int Tweens::Kill(std::string_view id, bool complete) {
    // Gathered first, because the callbacks run by Kill may change the list.
    std::vector<std::shared_ptr<TweenNode>> matching;
    for (const auto& node : S().tweens)
        if (!node->Killed() && !node->Nested() && node->id == id) matching.push_back(node);
    int killed = 0;
    for (const auto& node : matching) {
        if (node->Killed()) continue;  // an earlier one's callback killed it
        Kill(node, complete);
        ++killed;
    }
    return killed;
}

void Tweens::ResetStatics() {
    // Marks nodes dead, so a handle whose node is still held elsewhere reads as dead too.
    for (const auto& node : S().tweens) node->Drop();
    S() = State{};
}

ENGINE_REGISTER_STATICS(PendingWork, &Tweens::ResetStatics);

}  // namespace engine

/*
 * Turns calls on a weak handle into changes on the tween node behind it. Calls lock the node
 * through Node, or through TopLevelNode where a sequence must stay in charge, and do nothing when
 * that gives null. Options and callbacks are written into the node for its later steps, while Kill
 * and Complete go through Tweens so that the running list is tidied too.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/TweenNode.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine {
namespace {

// Destroy was called on the object or an ancestor: it goes at the end of the frame and is gone for the game.
bool Leaving(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->IsBeingDestroyed()) return true;
    return false;
}

}  // namespace

// A killed node can outlive its death, for instance in the list during an update, so a successful
// lock is not enough. Since the node is marked killed before OnKill runs, the handle already reads
// as dead inside that callback.
std::shared_ptr<detail::TweenNode> TweenHandle::Node() const {
    auto node = node_.lock();
    return node && !node->Killed() ? node : nullptr;
}

std::shared_ptr<detail::TweenNode> TweenHandle::TopLevelNode() const {
    auto node = Node();
    if (node && node->Nested()) {
        Log::Warning("[Tween] A tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return node;
}

bool TweenHandle::IsActive() const { return Node() != nullptr; }

// Climbs to the outermost sequence, whose pause and completion decide for its parts. Node checked
// only the first node, so Killed is tested again on the one reached. Completed matters inside
// OnComplete, when the tween is finished but not yet killed.
bool TweenHandle::IsPlaying() const {
    auto node = Node();
    while (node && node->Nested()) node = node->parent.lock();
    return node && !node->Killed() && !node->paused && !node->Completed();
}

double TweenHandle::Duration() const {
    const auto node = Node();
    return node ? node->Duration() : 0;
}

double TweenHandle::TotalDuration() const {
    const auto node = Node();
    return node ? node->TotalDuration() : 0;
}

double TweenHandle::Elapsed() const {
    const auto node = Node();
    return node ? node->Elapsed() : 0;
}

std::int64_t TweenHandle::CompletedLoops() const {
    const auto node = Node();
    return node ? node->CompletedLoops() : 0;
}

TweenHandle& TweenHandle::SetEase(EaseCurve ease) {
    if (const auto node = Node()) node->ease = std::move(ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) { return SetEase(EaseCurve(ease, overshoot)); }

TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) { return SetEase(EaseCurve(std::move(curve))); }

// Top level only, because a sequence adds the tween's total length to its own once, when the tween
// is placed.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (const auto node = TopLevelNode()) node->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (const auto node = TopLevelNode()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever, 0 plays once and 3
        // stays 3.
        node->loops = loops < 0 ? -1 : std::max(loops, 1);
        node->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (const auto node = Node()) node->unscaled = unscaledTime;
    return *this;
}

// At 0 the tween stands still but is still stepped, so OnUpdate goes on running once it has
// started, unlike with Pause.
TweenHandle& TweenHandle::SetTimeScale(float scale) {
    if (const auto node = Node()) node->timeScale = std::max(0.0f, scale);
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (const auto node = Node()) node->id = std::move(id);
    return *this;
}

// Replaces any earlier link, including the one Tween::To sets for a member getter and setter.
TweenHandle& TweenHandle::SetLink(std::function<bool()> isAlive) {
    if (const auto node = Node()) node->link = std::move(isAlive);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const GameObject& object) {
    // The lambda keeps a Ref instead of the plain reference, and tests it before following it,
    // because the tween may outlast the object.
    const Ref<const GameObject> ref(&object);
    return SetLink([ref] { return ref && !Leaving(*ref); });
}

TweenHandle& TweenHandle::SetLink(const Component& component) {
    const Ref<const Component> ref(&component);
    // The component can be destroyed on its own while its object stays, so its own flag is read
    // before those of the object and its ancestors.
    return SetLink([ref] { return ref && !ref->IsBeingDestroyed() && !Leaving(ref->GetGameObject()); });
}

TweenHandle& TweenHandle::SetLink(const Transform& transform) { return SetLink(transform.GetGameObject()); }

// Has no effect on a tween that has already started, even if ChangeEndValue restarts it, since a
// restart leaves the node marked as started.
TweenHandle& TweenHandle::OnStart(std::function<void()> call) {
    if (const auto node = Node()) node->onStart = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
    if (const auto node = Node()) node->onUpdate = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> call) {
    if (const auto node = Node()) node->onStepComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
    if (const auto node = Node()) node->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> call) {
    if (const auto node = Node()) node->onKill = std::move(call);
    return *this;
}

void TweenHandle::Pause() {
    if (const auto node = TopLevelNode()) node->paused = true;
}

void TweenHandle::Play() {
    if (const auto node = TopLevelNode()) node->paused = false;
}

void TweenHandle::Kill(bool complete) {
    if (const auto node = TopLevelNode()) Tweens::Kill(node, complete);
}

void TweenHandle::Complete() {
    const auto node = TopLevelNode();
    // Endless loops have no end to go to, so the tween is left running here, whereas Kill(true)
    // still kills it without completing it.
    if (node && node->loops >= 0) Tweens::Kill(node, true);
}

template <class T>
TweenHandle& TweenHandle::ChangeEnd(T end, float duration) {
    const auto node = TopLevelNode();
    if (!node) return *this;
    // The cast yields null for a sequence as well as for another value type, such as a Vector2 end
    // given to a Vector3 tween.
    auto* tween = dynamic_cast<detail::ValueTween<T>*>(node.get());
    if (!tween) {
        Log::Warning("[Tween] ChangeEndValue takes a tween of the same value type");
        return *this;
    }
    // A tween that has not started keeps its birth frame, and with it the delay it has already
    // waited.
    const bool restarts = node->Started();
    tween->ChangeEnd(end, duration);
    // Like a new tween, a restarted one counts its duration from the next frame's step.
    if (restarts) node->bornFrame = Time::FrameCount();
    return *this;
}

TweenHandle& TweenHandle::ChangeEndValue(float end, float duration) { return ChangeEnd(end, duration); }
TweenHandle& TweenHandle::ChangeEndValue(Vector2 end, float duration) { return ChangeEnd(end, duration); }
TweenHandle& TweenHandle::ChangeEndValue(Vector3 end, float duration) { return ChangeEnd(end, duration); }
TweenHandle& TweenHandle::ChangeEndValue(Color end, float duration) { return ChangeEnd(end, duration); }
TweenHandle& TweenHandle::ChangeEndValue(Quaternion end, float duration) { return ChangeEnd(end, duration); }

}  // namespace engine

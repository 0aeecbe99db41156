#pragma once
// What panels and popups share: an open animation when a spawner hands the view out, a close
// animation before it is taken away, input blocked while either runs (through a canvas group on the
// view's object), hooks around the opening and a per-instance OnClosed.
//
// Life: spawned → opening (input blocked) → open (OnAfterOpen ran) → closing → closed (OnClosed raised
// once, then emptied) → released (OnRelease: animation killed, not closing, input allowed). A close
// asked for while opening kills the opening, so OnAfterOpen never runs for it.

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UICanvas.h"

namespace halvicorn {

class UITransitionCanvas : public UICanvas {
public:
    // Raised once when a close completes; its handlers are removed right after.
    engine::Event<>& OnClosed() { return onClosed_; }

    // OnBeforeOpen, then PlayOpenTransition.
    void OnSpawned() override;
    // Kills the running animation, clears the closing state and allows input again.
    void OnRelease() override;
    // Whether an opener may make a second instance of the type while one is open.
    virtual bool AllowDuplicate() const = 0;
    // Asks the view to close, animated; ignored while a close runs. When the close completes, OnClosed
    // is raised and the view is handed to its opener's final removal.
    virtual void Close();

    // True while a close animation runs.
    bool IsClosing() const { return isClosing_; }
    // The part the animations move and motions are gathered from; nullptr before initialisation.
    engine::GameObject* TransitionRoot() const { return transitionRoot_.Get(); }

protected:
    // UICanvas's set-up, the transition root and the transition group.
    void OnInitialize() override;
    // Before the open animation starts; the view is initialised.
    virtual void OnBeforeOpen() {}
    // After the open animation finished, or at once when there is none.
    virtual void OnAfterOpen() {}
    // Blocks input, plays the gathered open animation and then allows input and calls OnAfterOpen.
    virtual void PlayOpenTransition();
    // Plays the gathered close animation, then calls onComplete; while a close runs, a second call
    // returns at once and its onComplete is dropped.
    virtual void PlayCloseTransition(std::function<void()> onComplete);

    // Sets the transition group's interactable and blocks-raycasts flags.
    void SetInteractable(bool interactable);
    // Kills the running animation without completing it.
    void KillTransition();

    // For views that play their own animations in place of the gathered motions: the group the view
    // fades and locks, the closing state, the running animation (killed by KillTransition and OnRelease)
    // and a new pick of the transition root.
    engine::CanvasGroup* TransitionGroup() const { return transitionGroup_.Get(); }
    void SetClosing(bool closing) { isClosing_ = closing; }
    void HoldTransition(engine::Sequence sequence) { transitionTween_ = std::move(sequence); }
    void RefreshTransitionRoot();
    // The end of every close: OnClosed raised once and emptied, then the registry's final removal.
    void FinishClose();

    // The part that the view's animations move.
    virtual engine::GameObject& FindTransitionRoot() = 0;
    // The registry's final removal of this view.
    virtual void RemoveFromRegistry() = 0;

private:
    engine::Event<> onClosed_;
    engine::Ref<engine::CanvasGroup> transitionGroup_;
    engine::Sequence transitionTween_;
    engine::ObjectHandle transitionRoot_;
    bool isClosing_ = false;
};

}  // namespace halvicorn

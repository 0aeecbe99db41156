#pragma once
// Makes a cell or slot draggable: a drag moves a ghost copy (or the cell itself) with the finger and
// reports what lies under the release point; the owning screen decides what the drop means. A drag
// that starts at least as vertical as horizontal inside a vertical scroll view goes to the scroll view
// instead. One drag at a time across all screens; a second finger, a lost release, focus loss, pause,
// disabling or a closing screen cancels it and puts everything back. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIBase.h"
#include "ui/drag/DragMergeTarget.h"

namespace quorbit {

class DragMergeItem : public halvicorn::UIBase,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::ICancelHandler {
public:
    // Set by the owning screen.
    int id = 0;
    bool useDragGhost = false;
    // The ghost is sized from the size source's corners on screen, at unit scale.
    bool normalizeGhostScale = false;
    // What the ghost copies (the cell when none) and where its size, pivot and place come from. A ghost
    // prefab, when set, is built from its description instead, so it keeps the components a copy of a live
    // object cannot carry.
    engine::ObjectHandle dragGhostTemplate;
    std::shared_ptr<const engine::Template> dragGhostPrefab;
    engine::Ref<engine::RectTransform> dragGhostSizeSource;
    // Fills the ghost (icon, frame) before it is used.
    std::function<void(engine::GameObject&)> configureDragGhost;

    // (id, target): the drag ended by a release; none when nothing registered lies under it.
    engine::Event<int, std::optional<DragMergeTarget>>& Dropped() { return dropped_; }
    engine::Event<>& DragStarted() { return dragStarted_; }
    engine::Event<>& DragEnded() { return dragEnded_; }
    engine::Event<>& DragCanceled() { return dragCanceled_; }

    bool IsDragging() const { return isDragging_; }
    // Ends the drag without a drop.
    void CancelDrag() { FinishDrag(std::nullopt, false); }
    // True in the frame a drag ended and the next, when the release's click must be ignored.
    bool IsRecentDragClick() const;

    // Cancels the drag of every item under the root, inactive ones included.
    static void CancelAllUnder(const engine::GameObject& root);
    // Removes every item under the root (from ghosts, which must not be dragged themselves).
    static void StripDragHandlers(engine::GameObject& root);
    // A copy of source under parent named "<source>_DragGhost", placed and sized from sizeSource (source's
    // rect when none), filled by configure, without drag handlers and ignoring input; none without a
    // source or parent, or when the copy has no canvas group (logged).
    static engine::GameObject* CreateGhost(engine::GameObject* source, engine::RectTransform* sizeSource,
                                           engine::GameObject* parent, bool normalizeScale,
                                           const std::function<void(engine::GameObject&)>& configure);
    // The same built from a prefab, named after it, at its own place when there is no size source.
    static engine::GameObject* CreateGhost(const engine::Template& source, engine::RectTransform* sizeSource,
                                           engine::GameObject* parent, bool normalizeScale,
                                           const std::function<void(engine::GameObject&)>& configure);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnCancel(engine::PointerEventData& event) override;

    // Field: dragGhostPrefab (a template's resource path; a missing one is logged and the ghost stays a
    // copy). Copies of a cell carry the component with its prefab, so that ghosts can strip it.
    void SetFields(const nlohmann::json& fields);
    nlohmann::json GetFields() const;

protected:
    void Awake() override;
    // After the event system's update, so that a release in this frame drops before the watch looks.
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    // Names, sizes, places, fills and disarms a new ghost; destroys it and gives none without a canvas group.
    static engine::GameObject* FinishGhost(engine::GameObject& ghost, const std::string& sourceName,
                                           engine::RectTransform* sizeSource, engine::GameObject* parent,
                                           bool normalizeScale,
                                           const std::function<void(engine::GameObject&)>& configure);

    static constexpr int kNoPointer = std::numeric_limits<int>::min();

    // The target under the release point, front-most hit first.
    static std::optional<DragMergeTarget> DropTargetAtRelease(const engine::PointerEventData& event);
    // Touches held, else mouse buttons held.
    static int PressedPointers();
    void FinishDrag(std::optional<DragMergeTarget> target, bool notifyDrop);
    void StopForwarding();
    void MoveTo(engine::Vector2 screenPosition);

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasGroup> dragGroup_;
    engine::ObjectHandle ghost_;
    engine::ObjectHandle origParent_;
    int origIndex_ = 0;
    engine::Vector3 origPos_;
    engine::Vector3 origScale_ = engine::Vector3::One();
    std::int64_t lastDragEndFrame_ = -100;
    int dragPointerId_ = kNoPointer;
    bool isDragging_ = false;
    engine::Ref<engine::ScrollRect> forwardedScroll_;
    bool isForwardingScroll_ = false;

    engine::Event<int, std::optional<DragMergeTarget>> dropped_;
    engine::Event<> dragStarted_;
    engine::Event<> dragEnded_;
    engine::Event<> dragCanceled_;

    static inline engine::Ref<DragMergeItem> activeDrag_;
};

}  // namespace quorbit

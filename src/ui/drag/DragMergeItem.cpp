/*
 * Lets an interface item be dragged onto a merge target, either by a ghost or by carrying the item
 * itself. OnBeginDrag chooses between passing a vertical swipe to the scroll view above and
 * starting a drag, and the later pointer events follow that choice. Release, cancel, disabling,
 * loss of focus, pause and a wrong number of pressed pointers end a drag through FinishDrag, which
 * restores the item and raises the events. activeDrag_ is shared between items, so starting one
 * drag ends another's. Ghosts come from the CreateGhost overloads and are made inert in
 * FinishGhost.
 */
#include "ui/drag/DragMergeItem.h"

#include <algorithm>
#include <cmath>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/Selectable.h"
#include "ui/drag/DragMergeRegistry.h"
#include "ui/layout/UI_ScrollbarOnlyScrollRect.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The search starts at the parent, so a canvas on the item itself is not taken. The result is null
// for an object without a parent.
engine::Canvas* CanvasAbove(const GameObject& object) {
    return object.Parent() ? object.Parent()->GetComponentInParent<engine::Canvas>() : nullptr;
}

// A scroll bar-only view scrolls by its bar alone, so a swipe on its content stays a drag.
bool TakesVerticalSwipes(const engine::ScrollRect& scroll) {
    return scroll.IsActiveAndEnabled() && scroll.Vertical() &&
           dynamic_cast<const UI_ScrollbarOnlyScrollRect*>(&scroll) == nullptr;
}

}  // namespace

void DragMergeItem::Awake() {
    UIBase::Awake();
    canvas_ = CanvasAbove(GetGameObject());
}

void DragMergeItem::SetFields(const nlohmann::json& fields) {
    std::string prefab;
    engine::ui_fields::Read(fields, "dragGhostPrefab", prefab);
    // An absent or empty name leaves the present prefab alone, whereas a name that finds nothing
    // sets it to null and logs.
    if (prefab.empty()) return;
    dragGhostPrefab = ResourceManager::GetShared<engine::Template>(prefab);
    if (!dragGhostPrefab) engine::Log::Error("[DragMergeItem] Missing drag ghost prefab '" + prefab + "'.");
}

nlohmann::json DragMergeItem::GetFields() const {
    nlohmann::json fields = nlohmann::json::object();
    if (dragGhostPrefab && !dragGhostPrefab->Path().empty()) fields["dragGhostPrefab"] = dragGhostPrefab->Path();
    return fields;
}

// Lets a click that comes with the release be told from a real tap: after a drag that ended in
// frame 100 this is true in frames 100 and 101 and false from 102.
bool DragMergeItem::IsRecentDragClick() const { return engine::Time::FrameCount() <= lastDragEndFrame_ + 1; }

void DragMergeItem::OnBeginDrag(engine::PointerEventData& event) {
    GameObject& self = GetGameObject();
    engine::ScrollRect* scroll = self.Parent() ? self.Parent()->GetComponentInParent<engine::ScrollRect>() : nullptr;
    // A tie counts as vertical: a first movement of (5, -5) scrolls, while (6, -5) drags. The
    // choice is made once, at the start of the gesture.
    if (scroll && TakesVerticalSwipes(*scroll) && std::abs(event.delta.y) >= std::abs(event.delta.x)) {
        CancelDrag();
        forwardedScroll_ = scroll;
        isForwardingScroll_ = true;
        dragPointerId_ = event.pointerId;
        scroll->OnBeginDrag(event);
        return;
    }
    if (activeDrag_ && activeDrag_.Get() != this) activeDrag_->CancelDrag();
    CancelDrag();

    dragGroup_ = self.GetComponent<engine::CanvasGroup>();
    if (!dragGroup_) engine::Log::Error("[DragMergeItem] '" + self.Name() + "' is missing its CanvasGroup.");
    // Taken before anything moves, because FinishDrag puts the item back from these values when
    // the item itself was carried.
    origParent_ = self.Parent();
    origIndex_ = self.SiblingIndex();
    origPos_ = self.GetTransform().Position();
    origScale_ = self.GetTransform().LocalScale();
    // Awake finds no canvas if the item had none above it then, so the lookup is repeated here.
    if (!canvas_) canvas_ = CanvasAbove(self);
    // Leaving here starts no drag, so the later events of this gesture are ignored.
    if (!canvas_ || !dragGroup_) return;

    isDragging_ = true;
    dragPointerId_ = event.pointerId;
    activeDrag_ = this;
    // The drop raycast must see what lies beneath whatever is carried. A cell that stays behind its ghost
    // keeps catching hits, so a drop back on it finds it.
    if (useDragGhost) {
        // Template and size source are optional and fall back to the item itself; a prefab takes
        // precedence over the template.
        GameObject* source = dragGhostTemplate ? dragGhostTemplate.Get() : &self;
        engine::RectTransform* sizeSource =
            dragGhostSizeSource ? dragGhostSizeSource.Get() : self.GetComponent<engine::RectTransform>();
        GameObject* parent = &canvas_->GetGameObject();
        ghost_ = dragGhostPrefab
                     ? CreateGhost(*dragGhostPrefab, sizeSource, parent, normalizeGhostScale, configureDragGhost)
                     : CreateGhost(source, sizeSource, parent, normalizeGhostScale, configureDragGhost);
        // Without its ghost the cell itself is carried.
        if (!ghost_) dragGroup_->SetBlocksRaycasts(false);
        dragStarted_.Raise();
        MoveTo(event.position);
    } else {
        // As the canvas's last child the item draws over its siblings. The local scale is written
        // again because a change of parent that keeps the world pose can alter it.
        self.SetParent(&canvas_->GetGameObject(), true);
        self.SetSiblingIndex(canvas_->GetGameObject().ChildCount() - 1);
        self.GetTransform().SetLocalScale(origScale_);
        dragGroup_->SetBlocksRaycasts(false);
    }
}

void DragMergeItem::OnDrag(engine::PointerEventData& event) {
    if (isForwardingScroll_) {
        if (event.pointerId == dragPointerId_ && forwardedScroll_) forwardedScroll_->OnDrag(event);
        return;
    }
    if (isDragging_ && event.pointerId == dragPointerId_) MoveTo(event.position);
}

void DragMergeItem::OnEndDrag(engine::PointerEventData& event) {
    if (isForwardingScroll_) {
        if (event.pointerId == dragPointerId_ && forwardedScroll_) forwardedScroll_->OnEndDrag(event);
        forwardedScroll_ = nullptr;
        isForwardingScroll_ = false;
        dragPointerId_ = kNoPointer;
        return;
    }
    // The target is looked up before FinishDrag runs, since that turns raycast blocking back on
    // and the carried item could then be hit instead of the target.
    if (isDragging_ && event.pointerId == dragPointerId_) FinishDrag(DropTargetAtRelease(event), true);
}

void DragMergeItem::OnCancel(engine::PointerEventData&) {
    StopForwarding();
    FinishDrag(std::nullopt, false);
}

void DragMergeItem::OnDisable() {
    UIBase::OnDisable();
    StopForwarding();
    FinishDrag(std::nullopt, false);
}

void DragMergeItem::OnApplicationFocus(bool focused) {
    // The release may never arrive once focus is gone, so the drag is cancelled here.
    if (!focused) FinishDrag(std::nullopt, false);
}

void DragMergeItem::OnApplicationPause(bool paused) {
    if (paused) FinishDrag(std::nullopt, false);
}

void DragMergeItem::LateUpdate() {
    if (!isDragging_) return;
    const int pressed = PressedPointers();
    // No pressed pointer means the release was missed; a second finger or mouse button cancels the
    // drag as well.
    if (pressed == 0 || pressed > 1) FinishDrag(std::nullopt, false);
}

int DragMergeItem::PressedPointers() {
    // Mouse buttons count only when there are no touches, so a touch that also shows up as a
    // button is not counted twice.
    if (const int touches = engine::Input::TouchCount(); touches > 0) return touches;
    int buttons = 0;
    for (int button = 0; button < 3; ++button) buttons += engine::Input::GetMouseButton(button) ? 1 : 0;
    return buttons;
}

void DragMergeItem::StopForwarding() {
    if (forwardedScroll_) forwardedScroll_->StopMovement();
    forwardedScroll_ = nullptr;
    // The pointer id is cleared only if a forwarded swipe owned it, as a running drag still needs
    // its own. The flag is therefore reset after this test.
    if (isForwardingScroll_) dragPointerId_ = kNoPointer;
    isForwardingScroll_ = false;
}

void DragMergeItem::MoveTo(Vector2 screenPosition) {
    // Overlay canvases: world and screen coordinates agree.
    GameObject* moved = ghost_ ? ghost_.Get() : &GetGameObject();
    moved->GetTransform().SetPosition({screenPosition.x, screenPosition.y, 0});
}

std::optional<DragMergeTarget> DragMergeItem::DropTargetAtRelease(const engine::PointerEventData& event) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return std::nullopt;
    // Hits that the registry does not know are skipped, so a plain picture in front does not hide
    // a target behind it.
    for (const engine::RaycastResult& hit : events->RaycastAll(event.position))
        if (auto target = DragMergeRegistry::Find(hit.gameObject.Get())) return target;
    return std::nullopt;
}

void DragMergeItem::FinishDrag(std::optional<DragMergeTarget> target, bool notifyDrop) {
    // Several paths can end the same drag, such as a release followed by disabling. After the
    // first there is neither drag nor ghost, and the others return without raising events.
    if (!isDragging_ && !ghost_) return;
    GameObject& self = GetGameObject();
    if (GameObject* ghost = ghost_.Get()) {
        // Hidden first, so the ghost is out of sight even if its destruction takes effect later.
        ghost->SetActive(false);
        engine::SceneGraph::Destroy(ghost);
        ghost_ = nullptr;
    } else if (GameObject* parent = origParent_.Get(); parent && !self.IsBeingDestroyed()) {
        // The parent comes first, because the sibling index and the local scale are relative to
        // it.
        self.SetParent(parent, true);
        // The parent may have lost children during the drag: with a stored index of 5 and 3
        // children now, this item included, the index becomes 2.
        self.SetSiblingIndex(std::clamp(origIndex_, 0, std::max(0, parent->ChildCount() - 1)));
        self.GetTransform().SetPosition(origPos_);
        self.GetTransform().SetLocalScale(origScale_);
    }
    if (dragGroup_) dragGroup_->SetBlocksRaycasts(true);
    // The state is cleared before the events are raised, so a handler that disables the item or
    // cancels drags finds nothing left to finish.
    isDragging_ = false;
    dragPointerId_ = kNoPointer;
    if (activeDrag_.Get() == this) activeDrag_ = nullptr;
    // A release raises dropped_ even over no target, with an empty optional; the other endings
    // raise dragCanceled_. dragEnded_ follows in both cases.
    if (notifyDrop)
        dropped_.Raise(id, target);
    else
        dragCanceled_.Raise();
    dragEnded_.Raise();
    lastDragEndFrame_ = engine::Time::FrameCount();
}

void DragMergeItem::CancelAllUnder(const GameObject& root) {
    for (DragMergeItem* item : root.GetComponentsInChildren<DragMergeItem>()) item->FinishDrag(std::nullopt, false);
}

void DragMergeItem::StripDragHandlers(GameObject& root) {
    for (DragMergeItem* item : root.GetComponentsInChildren<DragMergeItem>()) engine::SceneGraph::Destroy(item);
}

GameObject* DragMergeItem::CreateGhost(GameObject* source, engine::RectTransform* sizeSource, GameObject* parent,
                                       bool normalizeScale, const std::function<void(GameObject&)>& configure) {
    if (!source || !parent) return nullptr;
    // The template overload has no such fallback: with a null size source its ghost keeps the
    // layout of the template.
    if (!sizeSource) sizeSource = source->GetComponent<engine::RectTransform>();
    GameObject& ghost = engine::Instantiate(*source, parent);
    ghost.GetTransform().SetPosition(source->GetTransform().Position());
    return FinishGhost(ghost, source->Name(), sizeSource, parent, normalizeScale, configure);
}

GameObject* DragMergeItem::CreateGhost(const engine::Template& source, engine::RectTransform* sizeSource,
                                       GameObject* parent, bool normalizeScale,
                                       const std::function<void(GameObject&)>& configure) {
    if (!parent) return nullptr;
    return FinishGhost(engine::Instantiate(source, parent), source.Name(), sizeSource, parent, normalizeScale,
                       configure);
}

GameObject* DragMergeItem::FinishGhost(GameObject& ghost, const std::string& sourceName,
                                       engine::RectTransform* sizeSource, GameObject* parent, bool normalizeScale,
                                       const std::function<void(GameObject&)>& configure) {
    ghost.SetName(sourceName + "_DragGhost");
    // An active fitter could overwrite the size set below.
    if (normalizeScale)
        if (auto* fitter = ghost.GetComponent<engine::AspectRatioFitter>()) fitter->SetEnabled(false);

    engine::RectTransform* rect = ghost.GetComponent<engine::RectTransform>();
    engine::RectTransform* parentRect = parent->GetComponent<engine::RectTransform>();
    if (sizeSource && rect) {
        // With both anchors on one point, the size delta is the size itself and does not depend on
        // the parent's.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot(sizeSource->Pivot());
        if (normalizeScale && parentRect) {
            // Measures the size source in the parent's space, so the scales in between go into the
            // size and the ghost can stay at scale 1. A source 100 wide shown at half scale under
            // an unscaled parent gives a width of 50.
            const auto corners = sizeSource->GetWorldCorners();
            const engine::Transform& space = parent->GetTransform();
            const Vector3 bottomLeft = space.InverseTransformPoint(corners[0]);
            const Vector3 topRight = space.InverseTransformPoint(corners[2]);
            rect->SetPivot({0.5f, 0.5f});
            rect->SetLocalScale(Vector3::One());
            rect->SetSizeDelta({std::abs(topRight.x - bottomLeft.x), std::abs(topRight.y - bottomLeft.y)});
            // The pivot is now the centre, so the midpoint is the position: corners (10, 20) and
            // (50, 80) give a size of 40 by 60 at (30, 50).
            ghost.GetTransform().SetLocalPosition(
                {(bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2, 0});
        } else {
            // Here the size is the source's own, without its scale, and the ghost keeps the scale
            // it was created with.
            rect->SetSizeDelta(sizeSource->GetRect().Size());
            ghost.GetTransform().SetPosition(sizeSource->GetTransform().Position());
        }
    }

    if (configure) configure(ghost);
    // A ghost copied from an item carries a DragMergeItem of its own, which must not react to
    // drags. Running after configure, this also removes handlers that configure added.
    StripDragHandlers(ghost);
    auto* group = ghost.GetComponent<engine::CanvasGroup>();
    // Without a group the ghost could not be taken out of raycasts and would cover the drop
    // target, so it is destroyed and the caller gets null.
    if (!group) {
        engine::Log::Error("[DragMergeItem] Drag source '" + sourceName + "' is missing its CanvasGroup.");
        engine::SceneGraph::Destroy(&ghost);
        return nullptr;
    }
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    for (engine::Selectable* control : ghost.GetComponentsInChildren<engine::Selectable>()) control->SetEnabled(false);
    return &ghost;
}

ENGINE_REGISTER_COMPONENT(DragMergeItem, "DragMergeItem");

}  // namespace quorbit

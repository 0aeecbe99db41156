/*
 * Turns a frame's input events into calls on handler components. Update walks the events in order
 * and hands them to Press, Move, Release, Cancel or Scroll; these find the front-most graphic
 * under the pointer, climb from it to the nearest object with a live handler, and call that
 * object's handlers through Execute. pointers_ keeps the state of a pointer from its press to its
 * release or cancel, and the list of enabled systems decides which one system acts. Handlers may
 * change the scene or this system while they run, so they are given a copy of the pointer's state,
 * not the map's entry.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Systems in the order they were enabled. The function-local static is built on first use, so it
// does not depend on the order in which source files initialise their statics.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

void ResetEventSystems() { EnabledSystems().clear(); }
ENGINE_REGISTER_STATICS(Engine, &ResetEventSystems);

// The handler interfaces do not derive from Component, so the dynamic_cast crosses from the
// component to an interface its concrete class also implements.
template <typename Handler>
bool Handles(const GameObject& object) {
    for (Component* component : object.Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) return true;
    return false;
}

// The object that takes the event: the start or its nearest ancestor with a live handler.
template <typename Handler>
GameObject* HandlerFor(GameObject* start) {
    // A null start, as when nothing was hit, skips the loop and yields no handler.
    for (GameObject* object = start; object; object = object->Parent())
        if (Handles<Handler>(*object)) return object;
    return nullptr;
}

// Delivers to every live handler on the object; returns whether there was one.
template <typename Handler>
bool Execute(GameObject* target, PointerEventData& data, void (Handler::*call)(PointerEventData&)) {
    // Callers pass their target unchecked; a null one counts as not handled.
    if (!target) return false;
    bool handled = false;
    for (Component* component : target->Components()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !component->IsActiveAndEnabled()) continue;
        handled = true;
        // Cleared before each handler, so a mark left by one is not seen by the next.
        data.used = false;
        try {
            (handler->*call)(data);
        } catch (const std::exception& e) {
            Log::Error(std::string("[UI] Pointer handler failed on '") + target->Name() + "': " + e.what());
        }
    }
    return handled;
}

// Flags and components are checked before the two point tests, so the geometry is worked out just
// for graphics that could take the hit. The raycaster has to sit on the canvas's own object.
bool CanBeHit(const Graphic& graphic, Vector2 screenPoint) {
    if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) return false;
    const GameObject& object = graphic.GetGameObject();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->Enabled()) return false;
    const auto* raycaster = canvas->GetGameObject().GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->IsActiveAndEnabled()) return false;
    if (!CanvasGroup::AllowsRaycasts(object)) return false;
    const auto* rect = object.GetComponent<RectTransform>();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint) &&
           RectMask2D::AllowsPoint(object, screenPoint);
}

}  // namespace

EventSystem* EventSystem::Current() {
    for (const auto& system : EnabledSystems())
        if (system) return system.Get();
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (GameObject* root : SceneGraph::Roots()) {
        for (Graphic* graphic : root->GetComponentsInChildren<Graphic>()) {
            // Counted before the hit test and carried on across roots, so it is a place among all
            // graphics walked: if the third and the fifth are hit, their depths are 3 and 5.
            ++depth;
            if (!CanBeHit(*graphic, screenPoint)) continue;
            hits.push_back({.gameObject = &graphic->GetGameObject(),
                            .graphic = graphic,
                            .sortingOrder = graphic->GetCanvas()->EffectiveSortingOrder(),
                            .depth = depth});
        }
    }
    // Higher sorting order first, then greater depth: order/depth pairs 0/2, 0/5 and 1/1 come out
    // as 1/1, 0/5, 0/2.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
    });
    return hits;
}

// The result points into pointers_, so it must not be kept past the pointer's release or cancel or
// the disabling of the system. Handlers called for a press, release or cancel get nullptr for that
// pointer; during a move they see the state from before it.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable() {
    // Empty references are swept out together with this system.
    std::erase_if(EnabledSystems(), [this](const Ref<EventSystem>& system) { return !system || system.Get() == this; });
    // Held pointers are dropped without any handler call.
    pointers_.clear();
}

void EventSystem::Update() {
    // With several systems enabled, just the current one acts, so an event is not delivered twice.
    if (Current() != this) return;
    // Handlers may report input of their own; those reports wait for the next frame's stream.
    const std::vector<InputEvent> events = Input::Events();
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEventType::PointerDown:
                Press(event);
                break;
            case InputEventType::PointerMove:
                if (auto it = pointers_.find(event.pointerId); it != pointers_.end()) {
                    // Move works on a copy, since a handler that gets the entry erased would leave
                    // a reference into the map dangling.
                    PointerEventData data = it->second;
                    Move(data, event.position);
                    // A handler may have disabled the system or cancelled the pointer.
                    if (auto still = pointers_.find(event.pointerId); still != pointers_.end()) still->second = data;
                }
                break;
            case InputEventType::PointerUp:
                Release(event.pointerId, event.position);
                break;
            case InputEventType::PointerCancel:
                Cancel(event.pointerId);
                break;
            case InputEventType::Scroll:
                Scroll(event);
                break;
            case InputEventType::Text:
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                break;
        }
    }
}

GameObject* EventSystem::HitAt(Vector2 position) const {
    const auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

void EventSystem::Press(const InputEvent& event) {
    // A new press under an id that is still held cancels the old one first, so the old press gets
    // its closing calls before its state is replaced.
    if (pointers_.contains(event.pointerId)) Cancel(event.pointerId);
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.pressPosition = event.position;
    data.eligibleForClick = true;
    GameObject* hit = HitAt(event.position);
    data.pointerCurrentRaycast = hit;
    // The nearest pointer-down handler takes the press. Without one, the nearest click handler is
    // remembered but not called, so Release can still click it.
    GameObject* pressed = HandlerFor<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, data, &IPointerDownHandler::OnPointerDown);
    else
        pressed = HandlerFor<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    // Looked up apart from the pressed object, so a button inside a draggable list can hold the
    // press while the list is the one to be dragged.
    GameObject* drag = HandlerFor<IDragHandler>(hit);
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    pointers_[event.pointerId] = data;
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = HitAt(position);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    // Measured from where the press began, not from the last move, so small steps add up: with a
    // threshold of 10, a press that has moved by (6, 8) is at distance 10 and starts the drag.
    if (!data.dragging && (position - data.pressPosition).Magnitude() >= dragThreshold_) {
        Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        // The pressed object gets its OnPointerUp here, and clearing pointerPress keeps Release or
        // Cancel from sending it again. When one object takes both press and drag, it stays
        // pressed.
        if (data.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also delivers the first OnDrag. The target is read from data
    // again, because the handlers above had it by reference.
    if (data.dragging) Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::Release(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData data = it->second;
    // Taken out before any handler runs, so the end of this press is handled once.
    pointers_.erase(it);
    // A release away from the last known position counts as a move first, which can still begin or
    // advance a drag and refreshes the object under the pointer for the click test.
    if (position != data.position) Move(data, position);
    data.delta = Vector2::Zero();
    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    // A click needs the nearest click handler under the release to be the very object that was
    // pressed.
    if (pressed && data.eligibleForClick &&
        HandlerFor<IPointerClickHandler>(data.pointerCurrentRaycast.Get()) == pressed)
        Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
}

void EventSystem::Cancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData data = it->second;
    pointers_.erase(it);
    data.delta = Vector2::Zero();
    data.eligibleForClick = false;
    if (data.dragging) {
        Execute<ICancelHandler>(data.pointerDrag.Get(), data, &ICancelHandler::OnCancel);
        Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    } else {
        Execute<ICancelHandler>(data.pointerPress.Get(), data, &ICancelHandler::OnCancel);
    }
    // Empty when a drag has taken over from another object; Execute then does nothing.
    Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
}

void EventSystem::Scroll(const InputEvent& event) {
    // This state serves one event and is not stored, so a wheel turn leaves the entries of held
    // pointers alone.
    PointerEventData data;
    data.pointerId = Input::MouseLeft;
    data.position = event.position;
    data.scrollDelta = event.scrollDelta;
    GameObject* hit = HitAt(event.position);
    data.pointerCurrentRaycast = hit;
    Execute<IScrollHandler>(HandlerFor<IScrollHandler>(hit), data, &IScrollHandler::OnScroll);
}

void EventSystem::SetFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "pixelDragThreshold", dragThreshold_);
}

ENGINE_REGISTER_COMPONENT(EventSystem, "EventSystem");

}  // namespace engine

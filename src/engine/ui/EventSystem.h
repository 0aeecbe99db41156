#pragma once
// Turns the frame's pointer reports (Input) into UI events in its Update: a press goes to the
// front-most hit's pointer-down handler, a release to the pointer-up handler and, when it ends on
// the pressed object, to the click handler; moving past the drag threshold begins a drag on the
// nearest drag handler, and a drag taken by another object than the pressed one releases the press
// without a click. A lost pointer cancels: OnCancel, then OnEndDrag for a drag, then OnPointerUp.
// A wheel turn goes to the scroll handler under the mouse.
// Handlers that throw are logged; the others still run.

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
struct InputEvent;

struct RaycastResult {
    ObjectHandle gameObject;
    Ref<Graphic> graphic;
    // The effective sorting order of the graphic's canvas.
    int sortingOrder = 0;
    // Position in the scene's hierarchy order; later draws in front.
    int depth = 0;
};

class EventSystem final : public Component {
public:
    // The first enabled event system, or nullptr.
    static EventSystem* Current();

    // Every graphic under the screen point that a raycast can hit, front-most first: by canvas
    // sorting order, then hierarchy order. A graphic counts when it is active and enabled, a raycast
    // target, inside an enabled canvas that has an enabled GraphicRaycaster, not under a canvas
    // group that stops raycasts, and its rect and every RectMask2D over it contain the point.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // Pixels a press must move before it becomes a drag.
    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // The state of a pointer that is down, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

    // Fields: pixelDragThreshold.
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const InputEvent& event);
    void Move(PointerEventData& data, Vector2 position);
    void Release(int pointerId, Vector2 position);
    void Cancel(int pointerId);
    // A wheel turn goes to the scroll handler under the mouse.
    void Scroll(const InputEvent& event);
    GameObject* HitAt(Vector2 position) const;

    float dragThreshold_ = 10;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine

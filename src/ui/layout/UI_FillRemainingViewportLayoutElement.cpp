/*
 * Moves the target's lower edge to the viewport's bottom by rewriting its lower offset. Refresh
 * runs on the canvas's will-render event while the component is enabled, finds the two rects
 * lazily and skips the write when nothing has moved by half a unit. Enabling or reparenting calls
 * Forget, which drops both references and the last measurements, so the next Refresh searches and
 * applies again.
 */
#include "ui/layout/UI_FillRemainingViewportLayoutElement.h"

#include <algorithm>
#include <cmath>

#include "core/scene/TransformFinder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace quorbit {

void UI_FillRemainingViewportLayoutElement::OnEnable() {
    UIBase::OnEnable();
    Forget();
    laidOut_ = engine::ScopedConnection<>(engine::Canvas::WillRenderCanvases(), [this] { Refresh(); });
}

void UI_FillRemainingViewportLayoutElement::OnDisable() { laidOut_ = {}; }

void UI_FillRemainingViewportLayoutElement::Forget() {
    target_ = nullptr;
    viewport_ = nullptr;
    lastViewportHeight_ = -1;
    lastTargetParentHeight_ = -1;
    lastViewportBottom_ = std::numeric_limits<float>::quiet_NaN();
}

void UI_FillRemainingViewportLayoutElement::Refresh() {
    if (!target_) target_ = TransformFinder::TryComponent<engine::RectTransform>(&GetGameObject(), TargetName);
    engine::RectTransform* target = target_.Get();
    engine::RectTransform* parent = target ? target->ParentRect() : nullptr;
    // Takes the nearest match that has a RectTransform; a same-named object without one does not
    // end the climb.
    if (!viewport_)
        for (engine::GameObject* object = &GetGameObject(); object && !viewport_; object = object->Parent())
            if (object->Name() == ViewportName) viewport_ = object->GetComponent<engine::RectTransform>();
    const engine::RectTransform* viewport = viewport_.Get();
    if (!parent || !viewport) return;
    const float viewportHeight = viewport->GetRect().height;
    const engine::Rect parentArea = parent->GetRect();
    // Brought into the parent's local space, so it can be compared with parentArea and the anchor.
    const float bottom = parent->GetTransform().InverseTransformPoint(viewport->GetWorldCorners()[0]).y;
    // The NaN set by Forget makes the first measurement count as a change.
    if (std::abs(viewportHeight - lastViewportHeight_) < 0.5f &&
        std::abs(parentArea.height - lastTargetParentHeight_) < 0.5f && !std::isnan(lastViewportBottom_) &&
        std::abs(bottom - lastViewportBottom_) < 0.5f)
        return;
    const float anchorBottom = parentArea.y + parentArea.height * std::clamp(target->AnchorMin().y, 0.0f, 1.0f);
    // The offset is relative to the anchor: with the anchor at -500 and the viewport's bottom at
    // -800, it becomes -300.
    target->SetOffsetMin({target->OffsetMin().x, bottom - anchorBottom});
    lastViewportHeight_ = viewportHeight;
    lastTargetParentHeight_ = parentArea.height;
    lastViewportBottom_ = bottom;
}

ENGINE_REGISTER_COMPONENT(UI_FillRemainingViewportLayoutElement, "UI_FillRemainingViewportLayoutElement");

}  // namespace quorbit

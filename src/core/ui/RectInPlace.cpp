#include "core/ui/RectInPlace.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace quorbit {

engine::RectTransform& CreateRectInPlaceOf(const engine::RectTransform& visual, std::string name) {
    const engine::GameObject& visualObject = visual.GetGameObject();
    engine::GameObject& object = engine::GameObject::Create(std::move(name), visualObject.Parent());
    object.SetSiblingIndex(visualObject.SiblingIndex());
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    // Anchors and pivot come before position and size, which are measured against them.
    rect.SetAnchorMin(visual.AnchorMin());
    rect.SetAnchorMax(visual.AnchorMax());
    rect.SetPivot(visual.Pivot());
    rect.SetAnchoredPosition(visual.AnchoredPosition());
    rect.SetSizeDelta(visual.SizeDelta());
    rect.SetLocalRotation(visual.LocalRotation());
    rect.SetLocalScale(visual.LocalScale());
    return rect;
}

}  // namespace quorbit

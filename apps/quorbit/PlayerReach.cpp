/*
 * Decides whether a press at an object's centre would land on it, using the current event system's
 * raycast. Tappable finds a descendant by name, asks IsReachable and then wants an interactable
 * button; ShowsUnlocked looks only at the icon's mask.
 */
#include "PlayerReach.h"

#include "core/scene/TransformFinder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

bool IsReachable(const engine::GameObject& object) {
    // The rect test must stay ahead of the raycast, since ScreenCentre dereferences the rect
    // unchecked.
    if (!object.ActiveInHierarchy() || !object.GetComponent<engine::RectTransform>() ||
        !engine::CanvasGroup::AllowsInteraction(object))
        return false;
    // A press lands on the front-most graphic under the finger.
    const engine::EventSystem* events = engine::EventSystem::Current();
    // Without an event system the list stays empty and the object counts as unreachable.
    const std::vector<engine::RaycastResult> hits =
        events ? events->RaycastAll(ScreenCentre(object)) : std::vector<engine::RaycastResult>();
    // Climbs from the front hit through its parents, so a hit on a button's child graphic counts
    // as the button.
    for (const engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get(); hit;
         hit = hit->Parent())
        if (hit == &object) return true;
    return false;
}

engine::GameObject* Tappable(const engine::GameObject* root, std::string_view name) {
    engine::GameObject* object = TransformFinder::TryChild(root, name);
    if (!object || !IsReachable(*object)) return nullptr;
    auto* button = object->GetComponent<halvicorn::UI_Button>();
    return button && button->IsInteractable() ? object : nullptr;
}

bool ShowsUnlocked(const engine::GameObject& icon) {
    const engine::GameObject* mask = TransformFinder::TryChild(&icon, "Mask");
    return !mask || !mask->ActiveInHierarchy();
}

engine::Vector2 ScreenCentre(const engine::GameObject& object) {
    return engine::RectTransformUtility::CenterOnScreen(*object.GetComponent<engine::RectTransform>());
}

}  // namespace quorbit

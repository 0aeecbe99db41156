/*
 * Hides its object whenever it is enabled: OnEnable takes the canvas group, adding one if there is
 * none, and writes all three settings again, which undoes changes made in between.
 */
#include "ui/decor/UI_UpgradeSuccessGhost.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace quorbit {

void UI_UpgradeSuccessGhost::OnEnable() {
    engine::GameObject& self = GetGameObject();
    auto* group = self.GetComponent<engine::CanvasGroup>();
    if (!group) group = &self.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
}

ENGINE_REGISTER_COMPONENT(UI_UpgradeSuccessGhost, "UI_UpgradeSuccessGhost");

}  // namespace quorbit

#include "core/ui/UI_Hud.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UI_Hud::OnEnable() {
    UIBase::OnEnable();
    if (UIManager* ui = ServiceRootUI::Current()) ui->RegisterHud(this);
}

ENGINE_REGISTER_COMPONENT(UI_Hud, "UI_Hud");

}  // namespace quorbit

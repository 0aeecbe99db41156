#include "ui/popups/UI_Popup_Notice.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

UI_Popup_Notice* UI_Popup_Notice::Open() {
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->OpenPopupPrefab<UI_Popup_Notice>("UI_Popup_Notice") : nullptr;
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Notice, "UI_Popup_Notice");

}  // namespace quorbit

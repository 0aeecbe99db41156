#include "core/ui/UI_Hud.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace quorbit {
namespace {

bool loginPopupSequenceCompleted = false;

}  // namespace

void UI_Hud::OnEnable() {
    UIBase::OnEnable();
    if (UIManager* ui = ServiceRootUI::Current()) ui->RegisterHud(this);
}

float UI_Hud::GameplayTopViewportY() const {
    const auto height = static_cast<float>(engine::Screen::Height());
    return height > 0 ? std::clamp(engine::Screen::SafeArea().YMax() / height, 0.0f, 1.0f) : 1.0f;
}

bool UI_Hud::LoginPopupSequenceCompleted() { return loginPopupSequenceCompleted; }

void UI_Hud::SetLoginPopupSequenceCompleted(bool completed) { loginPopupSequenceCompleted = completed; }

void UI_Hud::ResetStatics() { loginPopupSequenceCompleted = false; }

ENGINE_REGISTER_COMPONENT(UI_Hud, "UI_Hud");
ENGINE_REGISTER_STATICS(Game, &UI_Hud::ResetStatics);

}  // namespace quorbit

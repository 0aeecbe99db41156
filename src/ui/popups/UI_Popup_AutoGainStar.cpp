/*
 * Brings the auto star income up to date on Show and registers the popup component.
 */
#include "ui/popups/UI_Popup_AutoGainStar.h"

#include "engine/scene/ComponentRegistry.h"
#include "progression/AutoStarIncome.h"

namespace quorbit {

void UI_Popup_AutoGainStar::Show() { AutoStarIncome::Sync(true); }

ENGINE_REGISTER_COMPONENT(UI_Popup_AutoGainStar, "UI_Popup_AutoGainStar");

}  // namespace quorbit

/*
 * Registers the milky way variant, which takes all its behaviour from UI_Popup_Information.
 */
#include "ui/popups/UI_Popup_Information_MilkyWay.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_Popup_Information_MilkyWay, "UI_Popup_Information_MilkyWay");

}  // namespace quorbit

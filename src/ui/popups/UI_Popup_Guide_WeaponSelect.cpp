/*
 * Registers the weapon choice popup; it adds no behaviour here.
 */
#include "ui/popups/UI_Popup_Guide_WeaponSelect.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_Popup_Guide_WeaponSelect, "UI_Popup_Guide_WeaponSelect");

}  // namespace quorbit

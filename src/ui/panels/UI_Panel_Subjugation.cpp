/*
 * Registers the panel with the component registry as "UI_Panel_Subjugation".
 */
#include "ui/panels/UI_Panel_Subjugation.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_Panel_Subjugation, "UI_Panel_Subjugation");

}  // namespace quorbit

/*
 * Registers the popup frame component under the name "UI_PopupFrame".
 */
#include "ui/popups/UI_PopupFrame.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_PopupFrame, "UI_PopupFrame");

}  // namespace quorbit

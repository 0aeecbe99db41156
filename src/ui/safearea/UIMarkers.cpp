/*
 * Registers the two marker components by name; they add no behaviour.
 */
#include "ui/safearea/UIMarkers.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_Root, "UI_Root");
ENGINE_REGISTER_COMPONENT(UI_EventSystem, "UI_EventSystem");

}  // namespace quorbit

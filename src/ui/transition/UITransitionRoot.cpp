/*
 * Registers a marker component that takes no settings from its fields.
 */
#include "ui/transition/UITransitionRoot.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UITransitionRoot, "UITransitionRoot");

}  // namespace quorbit

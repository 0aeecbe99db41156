/*
 * Registers the column layout by name; its behaviour comes from the base class.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");

}  // namespace engine

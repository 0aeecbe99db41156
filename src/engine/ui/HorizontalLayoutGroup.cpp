/*
 * Registers the row layout under its name; its base does the work.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup");

}  // namespace engine

/*
 * Registers the raycaster component under its name; it has no logic here.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GraphicRaycaster, "GraphicRaycaster");

}  // namespace engine

/*
 * Registers the scene canvas as a component under its class name.
 */
#include "framework/ui/UI_Scene.h"

#include "engine/scene/ComponentRegistry.h"

namespace halvicorn {

ENGINE_REGISTER_COMPONENT(UI_Scene, "UI_Scene");

}  // namespace halvicorn

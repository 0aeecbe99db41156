/*
 * Registers the mesh filter with the component registry under its name.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter");

}  // namespace engine

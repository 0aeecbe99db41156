/*
 * Registers MilkyWayField with the engine's component registry under its own name.
 */
#include "stage/MilkyWayField.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(MilkyWayField, "MilkyWayField");

}  // namespace quorbit

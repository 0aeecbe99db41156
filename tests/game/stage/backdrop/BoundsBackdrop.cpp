/*
 * Registers the bounds-reporting backdrop so that a prefab can name it.
 */
#include "game/stage/backdrop/BoundsBackdrop.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(BoundsBackdrop, "BoundsBackdrop");

}  // namespace quorbit

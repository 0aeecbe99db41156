/*
 * Hooks the view slot's reset into the engine's Game statics.
 */
#include "modes/ContentResultViews.h"

#include "engine/core/Statics.h"

namespace quorbit {

ENGINE_REGISTER_STATICS(Game, &ContentResultViews::ResetStatics);

}  // namespace quorbit

/*
 * Registers the HUD host slot's reset with the Game statics.
 */
#include "core/ui/HudHost.h"

#include "engine/core/Statics.h"

namespace quorbit {

ENGINE_REGISTER_STATICS(Game, &HudHost::ResetStatics);

}  // namespace quorbit

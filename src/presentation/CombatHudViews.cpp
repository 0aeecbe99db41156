/*
 * Hooks the HUD slot's reset into the Game statics.
 */
#include "presentation/CombatHudViews.h"

#include "engine/core/Statics.h"

namespace quorbit {

ENGINE_REGISTER_STATICS(Game, &CombatHudViews::ResetStatics);

}  // namespace quorbit

// Static resets of the 32-bit wallets.

#include "core/currency/EngineCoins.h"
#include "core/currency/Ruby.h"
#include "core/currency/Stars.h"
#include "engine/core/Statics.h"

namespace quorbit {

ENGINE_REGISTER_STATICS(Game, &Stars::ResetStatics);
ENGINE_REGISTER_STATICS(Game, &Ruby::ResetStatics);
ENGINE_REGISTER_STATICS(Game, &EngineCoins::ResetStatics);

}  // namespace quorbit

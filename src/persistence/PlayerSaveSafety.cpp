/*
 * Passes the start-up check on to PlayerSaveContract, so whatever that throws reaches the caller.
 */
#include "persistence/PlayerSaveSafety.h"

#include "core/save/PlayerSaveContract.h"

namespace quorbit {

void PlayerSaveSafety::Initialize() { PlayerSaveContract::ValidateRuntimeShape(); }

}  // namespace quorbit

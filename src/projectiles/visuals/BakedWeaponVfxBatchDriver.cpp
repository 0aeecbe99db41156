/*
 * Passes the current gameplay effect multiplier to the shared batch, which uses it as playback
 * speed.
 */
#include "projectiles/visuals/BakedWeaponVfxBatchDriver.h"

#include "presentation/GameplayVfxTime.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"

namespace quorbit {

void BakedWeaponVfxBatchDriver::LateUpdate() { BakedWeaponVfxBatch::Render(GameplayVfxTime::Multiplier()); }

}  // namespace quorbit

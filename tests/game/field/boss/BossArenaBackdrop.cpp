/*
 * Registers the test backdrop as an engine component under its own name.
 */
#include "game/field/boss/BossArenaBackdrop.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(BossArenaBackdrop, "BossArenaBackdrop");

}  // namespace quorbit

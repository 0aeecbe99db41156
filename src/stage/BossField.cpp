/*
 * Registers BossField as a component under that string; its behaviour all comes from StageField.
 */
#include "stage/BossField.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(BossField, "BossField");

}  // namespace quorbit

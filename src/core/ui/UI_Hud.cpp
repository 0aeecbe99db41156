#include "core/ui/UI_Hud.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_Hud, "UI_Hud");

}  // namespace quorbit

#include "modes/ContentController.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void ContentController::RequestIdleContent() {
    engine::Log::Warning("[ContentController] Idle content asked for, but the stage field does not exist yet.");
}

ENGINE_REGISTER_COMPONENT(ContentController, "ContentController");

}  // namespace quorbit

/*
 * Looks up the active content controller on each call rather than keeping it, so callers hold no
 * pointer that could outlive a mode change.
 */
#include "ui/hud/HudContent.h"

#include "modes/ContentController.h"
#include "progression/Stage.h"

namespace quorbit {

MapModule* HudContent::CurrentField() {
    const ContentController* controller = ContentController::Active();
    return controller ? controller->CurrentModule() : nullptr;
}

ContentType HudContent::CurrentContent() {
    const ContentController* controller = ContentController::Active();
    return controller ? controller->CurrentContent() : ContentType::Idle;
}

std::int32_t HudContent::CurrentStage() {
    // No controller and no current module both arrive here as null, so one check covers both
    // before falling back to the stored stage.
    const MapModule* field = CurrentField();
    return field ? field->StageIndex() : Stage::Current();
}

void HudContent::Enter(ContentType content) {
    if (ContentController* controller = ContentController::Active()) controller->Enter(content);
}

void HudContent::ExitToDefault() {
    if (ContentController* controller = ContentController::Active()) controller->ExitToDefault();
}

}  // namespace quorbit

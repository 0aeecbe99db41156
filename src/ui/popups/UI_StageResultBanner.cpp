/*
 * Hands a played result straight on to the stage, whatever the two flags say, and switches the
 * object off on Stop.
 */
#include "ui/popups/UI_StageResultBanner.h"

#include "engine/scene/ComponentRegistry.h"
#include "progression/Stage.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_StageResultBanner, "UI_StageResultBanner");

void UI_StageResultBanner::Play(bool, bool) { Stage::CompleteResultPresentation(); }

void UI_StageResultBanner::Stop() { GetGameObject().SetActive(false); }

}  // namespace quorbit

/*
 * Looks for the banner among the HUD root's children, spawns it from its template when it is not
 * there, and subscribes to the stage's result event. Each event then either plays the banner or,
 * when the reference holds none, completes the presentation on the spot.
 */
#include "ui/hud/HudStageClearBannerController.h"

#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

engine::GameObject* FindOrSpawnBanner(engine::GameObject& root) {
    // Dispose stops the banner but leaves its object in place, so a later Initialize on the same
    // root finds it by name here instead of spawning another.
    if (engine::GameObject* existing = root.FindChild(HudStageClearBannerController::RootName)) return existing;
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->SpawnPrefab(HudStageClearBannerController::BannerTemplate,
                                HudStageClearBannerController::RootName, &root)
              : nullptr;
}

}  // namespace

void HudStageClearBannerController::Initialize(HudUiObjects& hud) {
    engine::GameObject* root = hud.TryObject("UI_Hud");
    if (!root) {
        engine::Log::Warning("[HudStageClearBannerController] Missing UI_Hud root.");
        return;
    }
    engine::GameObject* object = FindOrSpawnBanner(*root);
    banner_ = object ? object->GetComponent<UI_StageResultBanner>() : nullptr;
    if (!banner_)
        engine::Log::Error("[HudStageClearBannerController] 'UI_StageResultBanner' is missing UI_StageResultBanner.");
    else
        object->SetSiblingIndex(root->ChildCount() - 1);  // draws above the rest of the HUD
    // Subscribes even when no banner was found, because the handler's other branch is what
    // completes the presentation in that case.
    presentationStarted_ = engine::ScopedConnection<bool, bool>(
        Stage::ResultPresentationStarted(),
        [this](bool cleared, bool skipped) { OnResultPresentationStarted(cleared, skipped); });
}

void HudStageClearBannerController::Dispose() {
    // Disconnected first, so no event reaches the handler while the banner is stopped and
    // released.
    presentationStarted_.Disconnect();
    if (UI_StageResultBanner* banner = banner_.Get()) banner->Stop();
    banner_ = {};
}

void HudStageClearBannerController::OnResultPresentationStarted(bool cleared, bool skipped) {
    if (UI_StageResultBanner* banner = banner_.Get())
        banner->Play(cleared, skipped);
    else
        Stage::CompleteResultPresentation();
}

}  // namespace quorbit

#pragma once
// Keeps the stage result banner on top of the HUD and plays it whenever the stage starts a result
// presentation. Without a banner the presentation completes at once, so the stage never waits for one.

#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "ui/popups/UI_StageResultBanner.h"

namespace quorbit {

class HudStageClearBannerController final : public IHudPart {
public:
    static constexpr const char* RootName = "@StageResultBanner";
    static constexpr const char* BannerTemplate = "UI_StageResultBanner";

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;

private:
    void OnResultPresentationStarted(bool cleared, bool skipped);

    engine::Ref<UI_StageResultBanner> banner_;
    engine::ScopedConnection<bool, bool> presentationStarted_;
};

}  // namespace quorbit

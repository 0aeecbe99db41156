#pragma once
// The HUD part of the three gold-upgrade buttons: binds "UI_Button_Upgrade_Attack", "_Gold" and "_Speed"
// in that order, refreshes them on every change of gold or of the upgrade levels, and advances their holds
// every frame.

#include <vector>

#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "ui/hud/UI_Button_Upgrade.h"

namespace quorbit {

class HudUpgradeButtons final : public IHudPart, public IHudFrameTickable {
public:
    // Also undoes a failed Initialize, which the HUD drops without Dispose: no bound button is left buying.
    ~HudUpgradeButtons() override;

    // A missing object (logged by the HUD's index) or view (logged here) leaves that upgrade without a button.
    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;
    // Unscaled frame time.
    void FrameTick() override;
    void Refresh();

private:
    std::vector<engine::Ref<UI_Button_Upgrade>> buttons_;
    engine::ScopedConnection<> goldChanged_;
    engine::ScopedConnection<> upgradesChanged_;
};

}  // namespace quorbit

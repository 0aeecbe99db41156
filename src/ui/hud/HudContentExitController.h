#pragma once
// Lays the HUD out for the mode being played: a reward mode hides the player, meta and purchase areas and
// shows the exit button; the upgrade buttons stay only on the idle stage and in a challenge; the top gold
// bar hides in the milky way and the invasion, and the bottom bar counts engine coins in an invasion (the
// run's reward so far while a run is on) and stars elsewhere. Follows the mode within one 15 Hz tick. Every
// object is optional. Main thread only.

#include <optional>

#include "core/data/ContentType.h"
#include "core/ui/HudPart.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/hud/UI_InfoBar.h"

namespace quorbit {

class HudContentExitController final : public IHudPart, public IHudTickable {
public:
    // Finds the areas, the bars and the exit button, binds the button, and lays out for the current mode.
    void Initialize(HudUiObjects& hud) override;
    // Lays out again once the mode has changed; the invasion's reward is shown on every tick.
    void Tick() override;
    // Forgets every object and the mode.
    void Dispose() override;

    // Leaves the current mode through the content controller, when there is one.
    static void ExitToDefault();

private:
    void Refresh(bool force);
    void ApplyLayout(ContentType mode);
    void ShowBottomAmount(ContentType mode);

    engine::ObjectHandle playerArea_;
    engine::ObjectHandle metaArea_;
    engine::ObjectHandle iapIconArea_;
    engine::ObjectHandle bottomUpgradeArea_;
    engine::ObjectHandle exitArea_;
    engine::ObjectHandle topCurrencyInfoBarObject_;
    engine::Ref<UI_InfoBar> bottomCurrencyInfoBar_;
    // The mode the layout was last applied for; none before the first.
    std::optional<ContentType> lastContent_;
};

}  // namespace quorbit

/*
 * Binds the upgrade views found in the HUD to their upgrade ids and passes refreshes, frame ticks
 * and disposal on to them. The references in buttons_ drive all of this: Initialize fills the
 * list, then subscribes to gold and level changes, and Dispose empties it. A view that is gone by
 * the time of a call is skipped.
 */
#include "ui/hud/HudUpgradeButtons.h"

#include <string>
#include <string_view>

#include "core/currency/GoldWallet.h"
#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

struct Binding {
    std::string_view object;
    UpgradeId id;
};

constexpr Binding Bindings[] = {
    {"UI_Button_Upgrade_Attack", UpgradeId::Attack},
    {"UI_Button_Upgrade_Gold", UpgradeId::GoldGain},
    {"UI_Button_Upgrade_Speed", UpgradeId::Speed},
};

}  // namespace

// After an explicit Dispose the list is already empty, so this second run reaches no view.
HudUpgradeButtons::~HudUpgradeButtons() { Dispose(); }

void HudUpgradeButtons::Initialize(HudUiObjects& hud) {
    buttons_.clear();
    for (const Binding& binding : Bindings) {
        engine::GameObject* object = hud.Object(binding.object);
        if (!object) continue;
        auto* button = object->GetComponent<UI_Button_Upgrade>();
        if (!button) {
            engine::Log::Error("[HudUpgradeButtons] '" + std::string(binding.object) +
                               "' is missing UI_Button_Upgrade.");
            continue;
        }
        // Kept before it binds, so a refresh error after the binding still leaves it to Dispose.
        buttons_.emplace_back(button);
        button->Initialize(binding.id);
    }
    goldChanged_ = engine::ScopedConnection<>(GoldWallet::Changed(), [this] { Refresh(); });
    upgradesChanged_ = engine::ScopedConnection<>(Upgrades::Changed(), [this] { Refresh(); });
    // Shows the current gold and levels without waiting for the first change.
    Refresh();
}

void HudUpgradeButtons::Refresh() {
    for (const engine::Ref<UI_Button_Upgrade>& button : buttons_)
        if (UI_Button_Upgrade* view = button.Get()) view->Refresh();
}

void HudUpgradeButtons::FrameTick() {
    // Read once for the whole loop, so the holds advance by the same step.
    const float dt = engine::Time::UnscaledDeltaTime();
    for (const engine::Ref<UI_Button_Upgrade>& button : buttons_)
        if (UI_Button_Upgrade* view = button.Get()) view->FrameTick(dt);
}

void HudUpgradeButtons::Dispose() {
    // Both connections go first, so a gold or level change cannot refresh a view that is being
    // disposed.
    goldChanged_.Disconnect();
    upgradesChanged_.Disconnect();
    for (const engine::Ref<UI_Button_Upgrade>& button : buttons_)
        if (UI_Button_Upgrade* view = button.Get()) view->Dispose();
    buttons_.clear();
}

}  // namespace quorbit

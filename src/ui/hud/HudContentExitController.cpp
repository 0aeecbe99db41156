/*
 * Turns the current mode into a row of layout switches and applies it to the HUD's areas and bars.
 * Initialize finds the objects and forces a first layout; after that a tick applies a row only
 * when the mode differs from lastContent_. The bottom bar's amount is written on each refresh,
 * after any layout change, because setting the bar's currency drops an amount shown before.
 */
#include "ui/hud/HudContentExitController.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/HudUiObjects.h"
#include "framework/ui/UI_Button.h"
#include "modes/ContentRules.h"
#include "modes/invasion/InvasionRunSession.h"
#include "ui/hud/HudContent.h"

namespace quorbit {
namespace {

using Binding = UI_InfoBar::CurrencyBinding;

// One row per mode; playerAreas switches the player, meta and purchase areas together.
struct ModeLayout {
    bool playerAreas;
    bool upgrades;
    bool exit;
    bool topBar;
    Binding bottomCurrency;
};

ModeLayout LayoutFor(ContentType mode) {
    switch (mode) {
        case ContentType::Idle:
            return {true, true, false, true, Binding::Star};
        case ContentType::Boss:
            return {false, false, true, true, Binding::Star};
        case ContentType::MilkyWay:
            return {false, false, true, false, Binding::Star};
        case ContentType::Challenge:
            return {false, true, true, true, Binding::Star};
        case ContentType::Invasion:
            return {false, false, true, false, Binding::EngineCoin};
    }
    // Reached only by a mode without a case above: the content rules decide on the player areas,
    // and no exit button is shown.
    return {!ContentRules::IsRewardContent(mode), true, false, true, Binding::Star};
}

void SetActive(const engine::ObjectHandle& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void HudContentExitController::Initialize(HudUiObjects& hud) {
    playerArea_ = hud.TryObject("Center_PlayerArea");
    metaArea_ = hud.TryObject("Meta_Area");
    iapIconArea_ = hud.TryObject("IAP_IconArea");
    bottomUpgradeArea_ = hud.TryObject("Bottom_UpgradeArea");
    exitArea_ = hud.TryObject("ButtonExit_Area");
    topCurrencyInfoBarObject_ = hud.TryObject("UI_InfoBar_Top");
    const engine::GameObject* bottomBar = hud.TryObject("UI_InfoBar_Bottom");
    bottomCurrencyInfoBar_ = bottomBar ? bottomBar->GetComponent<UI_InfoBar>() : nullptr;

    halvicorn::UI_Button* exit = hud.TryButton("btnExit");
    if (!exit) exit = TransformFinder::TryComponent<halvicorn::UI_Button>(exitArea_.Get(), "btnExit");
    // Dispose leaves this click bound; the handler is static, so it needs no live part.
    if (exit) exit->SetEvent(&ExitToDefault);
    Refresh(true);
}

void HudContentExitController::Tick() { Refresh(false); }

void HudContentExitController::Dispose() {
    playerArea_ = {};
    metaArea_ = {};
    iapIconArea_ = {};
    bottomUpgradeArea_ = {};
    exitArea_ = {};
    topCurrencyInfoBarObject_ = {};
    bottomCurrencyInfoBar_ = {};
    lastContent_.reset();
}

void HudContentExitController::ExitToDefault() { HudContent::ExitToDefault(); }

void HudContentExitController::Refresh(bool force) {
    const ContentType mode = HudContent::CurrentContent();
    // An empty lastContent_ compares unequal to every mode, so a refresh after Dispose would lay
    // out again even unforced.
    if (force || lastContent_ != mode) {
        lastContent_ = mode;
        ApplyLayout(mode);
    }
    ShowBottomAmount(mode);
}

void HudContentExitController::ApplyLayout(ContentType mode) {
    const ModeLayout layout = LayoutFor(mode);
    SetActive(playerArea_, layout.playerAreas);
    SetActive(metaArea_, layout.playerAreas);
    SetActive(iapIconArea_, layout.playerAreas);
    SetActive(bottomUpgradeArea_, layout.upgrades);
    SetActive(exitArea_, layout.exit);
    SetActive(topCurrencyInfoBarObject_, layout.topBar);
    // Also drops any amount shown in place of the wallet's.
    if (bottomCurrencyInfoBar_) bottomCurrencyInfoBar_->SetCurrency(layout.bottomCurrency);
}

// Must run after ApplyLayout. In an invasion with no run on, neither branch below applies: before
// the run the bar shows the engine coins that the layout bound, and after it the last reward set
// here stays until the mode changes.
void HudContentExitController::ShowBottomAmount(ContentType mode) {
    if (!bottomCurrencyInfoBar_) return;
    if (mode != ContentType::Invasion)
        bottomCurrencyInfoBar_->UseCurrencyAmount();
    else if (InvasionRunSession::IsActive())
        bottomCurrencyInfoBar_->SetDisplayedAmount(InvasionRunSession::Current().AccumulatedReward());
}

}  // namespace quorbit

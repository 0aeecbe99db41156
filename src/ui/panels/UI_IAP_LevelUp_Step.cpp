/*
 * Shows a teaser card only while the level-up offer is open and lets its button open the offer's
 * popup.
 */
#include "ui/panels/UI_IAP_LevelUp_Step.h"

#include <cstdint>

#include "core/ui/UIBinder.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Button.h"
#include "store/LevelUpIapOffers.h"

namespace quorbit {

void UI_IAP_LevelUp_Step::InitializeTeaserView() {
    Initialize();
    // Set before the refresh below, which returns at once while this flag is false.
    teaser_ = true;
    if (halvicorn::UI_Button* purchase = UIBinder::TryUiButton(&GetGameObject(), "btnPurchase"))
        purchase->SetEvent([] { LevelUpIapOffers::OpenPopup(); });
    else
        engine::Log::Error("[UI_IAP_LevelUp_Step] Teaser btnPurchase is missing.");
    RefreshTeaserView();
}

void UI_IAP_LevelUp_Step::RefreshTeaserView() {
    if (!teaser_) return;
    std::int64_t closesAtUnix = 0;
    // Only the returned flag decides visibility; the closing time is filled in and left unused.
    GetGameObject().SetActive(LevelUpIapOffers::TryGetActiveOffer(closesAtUnix));
}

ENGINE_REGISTER_COMPONENT(UI_IAP_LevelUp_Step, "UI_IAP_LevelUp_Step");

}  // namespace quorbit

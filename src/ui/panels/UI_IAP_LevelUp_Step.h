#pragma once
// One step card of the level-up purchase offer; on the weapon screen, the teaser of the offer's current
// step. Least form until the offer cards land: only the teaser, shown exactly while the offer is open, its
// "btnPurchase" opening the offer's popup.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_IAP_LevelUp_Step : public halvicorn::UIBase {
public:
    // Makes this card the teaser and binds "btnPurchase" (logged when missing), then RefreshTeaserView.
    void InitializeTeaserView();
    // A teaser is active exactly while the offer is open; a step card is left alone.
    void RefreshTeaserView();

    void SetFields(const nlohmann::json&) {}

private:
    bool teaser_ = false;
};

}  // namespace quorbit

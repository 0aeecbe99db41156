#pragma once
// The popup layer's side of a guide quest claim: a quest whose reward is a weapon choice opens the choice.

#include "progression/GuideQuestState.h"

namespace quorbit {

class GuideQuestUi {
public:
    GuideQuestUi() = delete;

    // Claims the visible quest; on WeaponSelectionRequired opens "UI_Popup_Guide_WeaponSelect" when the
    // interface manager exists. Returns the claim's result.
    static GuideQuestClaimResult ClaimVisible();
};

}  // namespace quorbit

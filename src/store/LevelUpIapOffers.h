#pragma once
// The level-up purchase offer: a seven-day window of five step packs that opens once the level-up gate is
// met. Least form until the store's offers land: the offer never opens, so there is nothing to grant or show.

#include <cstdint>

namespace quorbit {

class LevelUpIapOffers {
public:
    LevelUpIapOffers() = delete;

    // The offer is open, with its closing Unix second; never open yet (0).
    static bool TryGetActiveOffer(std::int64_t& expiresAtUnix) {
        expiresAtUnix = 0;
        return false;
    }
    // Grants the step rewards still owed; none are owed yet.
    static void TryGrantAllPendingRewards() {}
    // Opens "UI_Popup_IAP_LevelUp" while the offer is open, which it never is yet.
    static void OpenPopup() {}
};

}  // namespace quorbit

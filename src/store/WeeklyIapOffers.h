#pragma once
// The weekly purchase offer, on sale in a window of server time each week. Least form until the store's
// offers land: the window never opens.

#include <cstdint>
#include <string>

namespace quorbit {

class WeeklyIapOffers {
public:
    WeeklyIapOffers() = delete;

    // The sale window is open, with its week key and closing Unix second; never open yet (empty, 0).
    static bool TryGetWindow(std::string& weekKey, std::int64_t& closesAtUnix) {
        weekKey.clear();
        closesAtUnix = 0;
        return false;
    }
};

}  // namespace quorbit

#pragma once
// The season pass. Least form until the season pass lands: it keeps no daily state.

namespace quorbit {

class SeasonPass {
public:
    SeasonPass() = delete;

    // Renews the day's quests and claims when the server day has moved on.
    static void RefreshDailyState() {}
};

}  // namespace quorbit

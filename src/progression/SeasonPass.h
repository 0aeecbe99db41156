#pragma once
// The season pass. Least form until the season pass lands: it keeps no daily state and no experience.

namespace quorbit {

class SeasonPass {
public:
    SeasonPass() = delete;

    // Renews the day's quests and claims when the server day has moved on.
    static void RefreshDailyState() {}
    // Adds pass experience, through the pass's experience multiplier when asked.
    static void AddExp(int amount, bool applyMultiplier) {
        (void)amount;
        (void)applyMultiplier;
    }
};

}  // namespace quorbit

#pragma once
// Two-phase content rewards. Least form until progression lands: no settlement is ever left
// pending, so there is nothing to recover.

namespace quorbit {

class ContentRewardSettlement {
public:
    ContentRewardSettlement() = delete;

    // Grants and completes a pending settlement; true when nothing was pending.
    static bool RecoverGuaranteedReward() { return true; }
};

}  // namespace quorbit

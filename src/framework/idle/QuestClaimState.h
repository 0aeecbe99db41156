#pragma once
// Whether a season-pass quest can be claimed now: its progress against the target, how
// often it was claimed, and whether the player may claim it (and claim it a second time).

#include <cstdint>

namespace halvicorn {

class QuestClaimState {
public:
    // progress below 0 counts as 0, target below 1 as 1, claimedCount below 0 as 0.
    // entitled: the player may claim the quest at all. hasReclaimReward and reclaimEntitled
    // together allow a second claim of a completed quest.
    QuestClaimState(std::int32_t progress, std::int32_t target, std::int32_t claimedCount, bool entitled,
                    bool hasReclaimReward, bool reclaimEntitled);

    std::int32_t Progress() const { return progress_; }
    std::int32_t Target() const { return target_; }
    std::int32_t ClaimedCount() const { return claimedCount_; }
    // Claims left: the claim limit (0 until completed, then 1, or 2 with a reclaim) less
    // the claims made, at least 0.
    std::int32_t ClaimableCount() const { return claimableCount_; }
    bool IsCompleted() const { return isCompleted_; }
    bool IsEntitled() const { return isEntitled_; }
    // The next claim is the second, reclaim reward.
    bool HasReclaim() const { return hasReclaim_; }
    // Entitled and a claim is left.
    bool IsClaimable() const { return isClaimable_; }

private:
    std::int32_t progress_;
    std::int32_t target_;
    std::int32_t claimedCount_;
    std::int32_t claimableCount_;
    bool isCompleted_;
    bool isEntitled_;
    bool hasReclaim_;
    bool isClaimable_;
};

}  // namespace halvicorn

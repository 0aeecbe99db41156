/*
 * Works out at construction how many claims a quest has left and whether one can be made now.
 */
#include "framework/idle/QuestClaimState.h"

#include <algorithm>

namespace halvicorn {

QuestClaimState::QuestClaimState(std::int32_t progress, std::int32_t target, std::int32_t claimedCount, bool entitled,
                                 bool hasReclaimReward, bool reclaimEntitled)
    : progress_(std::max(0, progress)),
      target_(std::max(1, target)),
      claimedCount_(std::max(0, claimedCount)),
      isCompleted_(progress_ >= target_),
      isEntitled_(entitled) {
    const bool reclaimable = hasReclaimReward && reclaimEntitled && isCompleted_;
    // Completed with a reclaim and claimed once: the limit is 2, one claim is left and it is the
    // reclaim. Claimed 3 times, the difference of -1 becomes 0.
    const std::int32_t limit = reclaimable ? 2 : (isCompleted_ ? 1 : 0);
    hasReclaim_ = reclaimable && claimedCount_ == 1;
    claimableCount_ = std::max(0, limit - claimedCount_);
    isClaimable_ = isEntitled_ && claimableCount_ > 0;
}

}  // namespace halvicorn

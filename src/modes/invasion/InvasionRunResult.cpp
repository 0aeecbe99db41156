/*
 * Builds the run's value object and lifts each number to its lowest allowed value, so a run that
 * never began, stored as start level 0 and next level 0, is reported as 1 and 1.
 */
#include "modes/invasion/InvasionRunResult.h"

#include <algorithm>

namespace quorbit {

InvasionRunResult::InvasionRunResult(bool hasProgress, int startLevel, int lastClearedLevel, int nextLevel,
                                     int clearedCount, std::int32_t accumulatedReward, CurrencyType currency)
    : hasProgress_(hasProgress),
      startLevel_(std::max(startLevel, 1)),
      lastClearedLevel_(std::max(lastClearedLevel, 0)),
      nextLevel_(std::max(nextLevel, 1)),
      clearedCount_(std::max(clearedCount, 0)),
      accumulatedReward_(std::max<std::int32_t>(accumulatedReward, 0)),
      currency_(currency) {}

}  // namespace quorbit

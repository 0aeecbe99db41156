/*
 * Clamps the ranking numbers of a save and reduces the three-way comparison of two saves to -1, 0
 * or 1.
 */
#include "framework/idle/ProgressCandidate.h"

#include <algorithm>

namespace halvicorn {
namespace {

std::int64_t NotNegative(std::int64_t value) { return std::max<std::int64_t>(0, value); }

}  // namespace

ProgressCandidate::ProgressCandidate(std::int64_t primaryProgress, std::int64_t prestigeCount, std::int64_t growthScore,
                                     std::int64_t collectionScore, std::int64_t savedAtUnix, std::int64_t revision)
    : primaryProgress_(NotNegative(primaryProgress)),
      prestigeCount_(NotNegative(prestigeCount)),
      growthScore_(NotNegative(growthScore)),
      collectionScore_(NotNegative(collectionScore)),
      savedAtUnix_(NotNegative(savedAtUnix)),
      revision_(NotNegative(revision)) {}

int ProgressCandidate::CompareTo(const ProgressCandidate& other) const {
    // The defaulted operator compares members in declaration order, so reordering the private
    // fields would change the ranking. A primaryProgress of 10 beats 9 whatever the later fields
    // hold.
    const std::strong_ordering order = *this <=> other;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace halvicorn

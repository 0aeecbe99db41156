#pragma once
// The diamonds a milky-way run has broken out of its stones, added up exactly; not saved. A run that
// fails or is left keeps its total until the next Begin and pays nothing. Main thread only.
#include "engine/math/Decimal.h"

namespace quorbit {

class MilkyWayRewardSession {
public:
    MilkyWayRewardSession() = delete;

    // A new run starts from nothing.
    static void Begin();
    // Adds a positive amount; others are ignored.
    static void Add(const engine::Decimal& diamonds);
    // The whole diamonds collected (0 when none, at most the largest int), emptying the total.
    static int ClaimFloored();

    static void ResetStatics();
};

}  // namespace quorbit

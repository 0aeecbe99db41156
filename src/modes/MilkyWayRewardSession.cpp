/*
 * Keeps one running total for the current run: Begin zeroes it, Add grows it and ClaimFloored pays
 * it out once.
 */
#include "modes/MilkyWayRewardSession.h"

#include <limits>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

engine::Decimal& Pending() {
    static engine::Decimal pending;
    return pending;
}

ENGINE_REGISTER_STATICS(Game, &MilkyWayRewardSession::ResetStatics);

}  // namespace

void MilkyWayRewardSession::Begin() { Pending() = engine::Decimal(); }

void MilkyWayRewardSession::Add(const engine::Decimal& diamonds) {
    if (diamonds > engine::Decimal()) Pending() = Pending() + diamonds;
}

int MilkyWayRewardSession::ClaimFloored() {
    const engine::Decimal whole = Pending().Floor();
    // Emptied before the range checks, so each return leaves nothing behind; a total of 12.9 pays
    // 12 and drops the 0.9.
    Pending() = engine::Decimal();
    constexpr int Largest = std::numeric_limits<int>::max();
    if (whole <= engine::Decimal()) return 0;
    // Capped before the cast, which is undefined for values an int cannot hold.
    if (whole >= engine::Decimal(Largest)) return Largest;
    return static_cast<int>(whole.ToDouble());
}

void MilkyWayRewardSession::ResetStatics() { Begin(); }

}  // namespace quorbit

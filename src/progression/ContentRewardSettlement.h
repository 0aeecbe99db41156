#pragma once
// The reward of a finished game mode, paid in two phases: the guaranteed base as soon as the result is
// known, the advert bonus on the player's claim. The settlement's intent and each phase reach the disk in
// the same save of the player document as the currency they pay (keys "ContentRewardSettlement:…" in
// PlayerData.PermanentUnlocks), so a crash at any point neither loses the base nor pays anything twice.
// At most one settlement is pending; a bonus not claimed before it completes is dropped. Every call
// refuses, changing nothing, while the account gate is closed. Main thread only.

#include <cstdint>
#include <optional>

#include "core/currency/CurrencyType.h"
#include "progression/ContentRewardSettlementSnapshot.h"

namespace quorbit {

class ContentRewardSettlement {
public:
    ContentRewardSettlement() = delete;

    static bool HasPending() { return TryGetPending().has_value(); }
    // The pending settlement; none when none is pending or its keys do not form one (an id or base
    // below 1, a number that names no currency).
    static std::optional<ContentRewardSettlementSnapshot> TryGetPending();
    // A settlement with this id (above 0) is pending.
    static bool Matches(std::int32_t settlementId);

    // Opens a settlement and pays its base; the snapshot tells whether the base went through. A pending
    // older one is completed first, its base paid if it was not, its bonus dropped. None for a base
    // below 1, or when the older settlement's base cannot be paid (it stays pending).
    static std::optional<ContentRewardSettlementSnapshot> TryBegin(CurrencyType currency, std::int32_t baseAmount,
                                                                   std::int32_t rewardMultiplier);
    // Pays the base if it was not, then, when asked, the bonus; true when what was asked for is paid.
    static bool TryClaim(std::int32_t settlementId, bool includeBonus);
    // Closes the settlement once its base is paid; the last id handed out stays.
    static bool Complete(std::int32_t settlementId);
    // At boot: pays and completes a settlement left pending; true when nothing is left pending.
    static bool RecoverGuaranteedReward();

    // Hands the pending settlement with this id to the next result panel (none unless it matches).
    static void MarkPreparedForResultPanel(std::int32_t settlementId);
    // The settlement handed to the result panel, taken once, when it pays this currency and base. Its
    // bonus is priced at the panel's multiplier (below 1 counts as 1), so a panel that offers another
    // multiplier than the mode's never pays the mode's base again. None otherwise, or while the gate is
    // closed and the multiplier would change.
    static std::optional<ContentRewardSettlementSnapshot> TryTakePreparedForResultPanel(CurrencyType currency,
                                                                                        std::int32_t baseAmount,
                                                                                        std::int32_t rewardMultiplier);

    // Forgets the settlement handed to the result panel.
    static void ResetStatics();
};

}  // namespace quorbit

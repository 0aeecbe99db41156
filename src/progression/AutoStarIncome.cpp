/*
 * Derives star income from two saved numbers, the pending stars and an anchor second up to which
 * time has been counted. Sync turns the whole minutes since the anchor into pending stars and
 * moves the anchor on. Claim runs Sync first, then empties the pending count into the wallet, so a
 * claim includes minutes that no tick has counted yet.
 */
#include "progression/AutoStarIncome.h"

#include <algorithm>
#include <optional>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "framework/save/Save.h"
#include "services/AnalyticsEvents.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

void SaveIf(bool save) {
    if (save) halvicorn::Save::SaveAll();
}

}  // namespace

bool AutoStarIncome::Enabled() {
    return StoreEntitlements::HasAutoStarIncome() && StoreEntitlements::AutoStarPerMinute() > 0;
}

int AutoStarIncome::AmountPerMinute() { return Enabled() ? StoreEntitlements::AutoStarPerMinute() : 0; }

int AutoStarIncome::PendingStars() {
    // The saved number is clamped on reading, which keeps RemainingCapacity within
    // 0..MaxPendingStars as well.
    return std::clamp(ProcessPlayerData().AutoStarPending.Value(), 0, MaxPendingStars);
}

std::int64_t AutoStarIncome::SecondsUntilNext() {
    const std::optional<std::int64_t> now = ServerTime::Now();
    if (!Enabled() || PendingStars() >= MaxPendingStars || !now) return 0;
    const std::int64_t anchor = ProcessPlayerData().AutoStarLastUnix.Value();
    if (anchor <= 0) return TickInterval;
    // With the anchor at 1000 and now at 1130, 130 % 60 is 10 and 50 seconds remain. An exact
    // multiple gives 60, and an anchor ahead of now counts as no time passed.
    return TickInterval - std::max<std::int64_t>(0, *now - anchor) % TickInterval;
}

void AutoStarIncome::Sync(bool save) {
    if (!Enabled()) {
        ResetClock(save);
        return;
    }
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    if (!now) return;
    PlayerData& data = ProcessPlayerData();
    const std::int64_t anchor = data.AutoStarLastUnix.Value();
    // Counting starts afresh from now without paying anything; stars already pending stay.
    if (anchor < 1 || *now < anchor) {
        data.AutoStarLastUnix.SetValue(*now);
        SaveIf(save);
        return;
    }
    const std::int64_t minutes = (*now - anchor) / TickInterval;
    // The anchor is left alone here, so a part of a minute keeps growing until it is whole.
    if (minutes < 1) return;
    // With at least one star a minute, minutes past the capacity can only fill it.
    const std::int64_t capacity = RemainingCapacity();
    // With 495 pending, 3 minutes at 2 stars would add 6, but the capacity of 5 limits it. The
    // multiplication runs only for fewer minutes than the capacity, so a long absence cannot make
    // the product huge.
    const std::int64_t add = minutes >= capacity ? capacity : std::min(capacity, minutes * AmountPerMinute());
    if (add > 0) data.AutoStarPending.SetValue(PendingStars() + static_cast<int>(add));
    // Moved by whole minutes and not to now: anchor 1000 and now 1130 give 1120, and the 10
    // seconds left count towards the next star. It also moves when nothing was added, so time
    // spent full is not paid after a claim.
    data.AutoStarLastUnix.SetValue(anchor + minutes * TickInterval);
    SaveIf(save);
}

void AutoStarIncome::ResetClock(bool save) {
    PlayerData& data = ProcessPlayerData();
    // Without this return, each tick of a player without the income would save again.
    if (data.AutoStarLastUnix.Value() == 0 && data.AutoStarPending.Value() == 0) return;
    data.AutoStarLastUnix.SetValue(0);
    data.AutoStarPending.SetValue(0);
    SaveIf(save);
}

bool AutoStarIncome::Claim() {
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    // No save is asked for here, because SaveAll below writes the anchor and the emptied count
    // together.
    Sync(false);
    const int amount = PendingStars();
    if (amount == 0) return false;
    ProcessPlayerData().AutoStarPending.SetValue(0);
    Stars::Add(amount);
    AnalyticsEvents::CurrencyEarn("star", "auto_star", amount, Stars::Amount());
    halvicorn::Save::SaveAll();
    return true;
}

}  // namespace quorbit

#pragma once
// Stars accrued for every whole minute of server time while an advert-removal product is owned, up to
// MaxPendingStars, until the player claims them. The pending count (PlayerData.AutoStarPending) and the
// accrual anchor in server Unix seconds (AutoStarLastUnix, 0 for none) are computed forward lazily, so time
// away counts at the next tick, popup refresh or claim. The service root ticks it every 60 s. Main thread only.

#include <cstdint>

namespace quorbit {

class AutoStarIncome {
public:
    static constexpr std::int64_t TickInterval = 60;
    static constexpr int MaxPendingStars = 500;

    AutoStarIncome() = delete;

    // Star income is owned and pays above 0 a minute.
    static bool Enabled();
    // The store's stars a minute when enabled, else 0.
    static int AmountPerMinute();
    // The stored pending stars, within 0..MaxPendingStars.
    static int PendingStars();
    static int RemainingCapacity() { return MaxPendingStars - PendingStars(); }
    static bool CanClaim() { return PendingStars() > 0; }
    // Seconds to the next star: 0 when disabled, full or without server time; a whole interval unanchored.
    static std::int64_t SecondsUntilNext();

    // Adds the stars of the whole minutes since the anchor and moves the anchor by them (minutes past the
    // cap are lost, the remainder below a minute carries over); saves when asked. Disabled, it discards
    // the pending stars and the anchor; without server time it asks the clock to synchronise; an anchor
    // missing or ahead of now (clock moved back) is set to now.
    static void Sync(bool save);
    static void Tick() { Sync(true); }
    // Pending stars and anchor back to 0 when either is set, saved at once when asked.
    static void ResetClock(bool save);
    // Brings the income up to date, then moves the pending stars to the star wallet, reports the earning
    // and saves at once. False, with the pending stars kept, when there are none or while the account gate
    // is closed (the wallet would drop them).
    static bool Claim();
};

}  // namespace quorbit

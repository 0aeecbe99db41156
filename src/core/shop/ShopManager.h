#pragma once
// Free claims per key and server day, and purchases per key, kept in PlayerData. The day is the trusted
// server day (reset at 0:00 UTC); while it is unknown no claim is possible and nothing resets. Every change
// is saved at once. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/managers/ContentManager.h"
#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class ShopManager final : public ContentManager {
public:
    ShopManager() = default;
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;
    // Leaves ServiceRootShop when installed there.
    ~ShopManager() override;

    // The daily counter key of the shop's free stars.
    static constexpr std::string_view DailyFreeStarKey = "shop_star_free_daily";

    // Stars per free claim: 80 when the rewarded-advert removal is owned, else 40.
    static std::int32_t DailyFreeStarAmount();
    // Free star claims per day: 1 when the rewarded-advert removal is owned, else 2.
    static std::int32_t DailyFreeStarLimit();

    // True, and the daily counts brought up to date, only the first time since construction or Clear.
    bool Initialize() override;
    // Drops every subscriber of Changed and allows the next Initialize.
    void Clear() override;

    // Empties the daily counts, stores today's key, saves and raises Changed when the server day has moved
    // on; true when the server day is known, false (nothing changed) otherwise.
    bool ResetDailyIfNeeded();
    // ResetDailyIfNeeded for the game's daily reset.
    void RefreshDailyState();

    // Today's claims of the key (0 when none), after bringing the day up to date when it is known;
    // without server time the stored count.
    std::int32_t GetFreeCountToday(std::string_view key);
    // One more claim today, saved, then Changed and FreeCountIncremented; nothing without server time.
    void IncrementFreeCountToday(std::string_view key);
    // True when dailyLimit > 0, the server day is known and today's claims of the key are below the limit.
    bool HasFreeRemaining(std::string_view key, std::int32_t dailyLimit);
    // HasFreeRemaining of the free stars with DailyFreeStarLimit.
    bool HasDailyFreeStarReward();

    // Times the key was bought (0 when never); never reset.
    std::int32_t GetPurchasedCount(std::string_view key) const;
    // One more purchase, saved, then Changed.
    void IncrementPurchasedCount(std::string_view key);

    // The player document the counts live in.
    static PlayerData& Data();

    // Raised after every stored change; a handler's error reaches the caller.
    engine::Event<>& Changed() { return changed_; }
    // (key, new count) after a free claim was counted; a handler's error reaches the caller.
    static engine::Event<const std::string&, std::int32_t>& FreeCountIncremented();

    // Where the store answers whether the rewarded-advert removal is owned; none answers false.
    static void SetRewardedAdsRemoved(std::function<bool()> removesRewardedAds);

    // No store answer, no subscribers of FreeCountIncremented.
    static void ResetStatics();

private:
    engine::Event<> changed_;
};

}  // namespace quorbit

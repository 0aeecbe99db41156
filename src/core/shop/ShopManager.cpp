/*
 * Keeps daily free-claim counts and lifetime purchase counts in the shared player document. The
 * daily operations first go through ResetDailyIfNeeded, which compares the stored day key with the
 * server day and empties the daily map when they differ. Each write updates the map, then saves,
 * then raises the events, so handlers run after the save call. The ownership answer for advert
 * removal is a static function, shared by the static star rules.
 */
#include "core/shop/ShopManager.h"

#include <optional>
#include <utility>

#include "core/currency/detail/IntCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/time/DailyResetGate.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"

namespace quorbit {

namespace {

std::function<bool()>& RemovesRewardedAds() {
    static std::function<bool()> removes;
    return removes;
}

// The first test checks that a function is installed, since calling an empty std::function throws.
bool RewardedAdsRemoved() { return RemovesRewardedAds() && RemovesRewardedAds()(); }

std::int32_t StoredCount(const PlayerData::IntMap& counts, std::string_view key) {
    std::int32_t count = 0;
    counts.TryGetValue(std::string(key), count);
    return count;
}

ENGINE_REGISTER_STATICS(Game, &ShopManager::ResetStatics);
ENGINE_REGISTER_STATICS(Game, &ServiceRootShop::ResetStatics);

}  // namespace

// Together with DailyFreeStarLimit this gives 80 stars a day either way: one claim of 80 or two of
// 40.
std::int32_t ShopManager::DailyFreeStarAmount() { return RewardedAdsRemoved() ? 80 : 40; }

std::int32_t ShopManager::DailyFreeStarLimit() { return RewardedAdsRemoved() ? 1 : 2; }

ShopManager::~ShopManager() { ServiceRootShop::Leave(this); }

bool ShopManager::Initialize() {
    if (!ContentManager::Initialize()) return false;
    ResetDailyIfNeeded();
    return true;
}

void ShopManager::Clear() {
    changed_.Clear();
    ContentManager::Clear();
}

bool ShopManager::ResetDailyIfNeeded() {
    PlayerData& data = Data();
    const std::optional<halvicorn::DailyPeriod::Evaluation> day =
        DailyResetGate::TryEvaluate(data.ShopFreeDate.Value().value_or(""));
    if (!day) return false;
    if (day->shouldReset) {
        data.ShopFreeCountsDaily.Clear();
        // The new key goes in with the cleared counts, under one save. With the old key left, the
        // next call would find the day stale again and wipe claims made today.
        data.ShopFreeDate.SetValue(day->currentKey);
        halvicorn::Save::SaveAll();
        changed_.Raise();
    }
    return true;
}

void ShopManager::RefreshDailyState() { ResetDailyIfNeeded(); }

std::int32_t ShopManager::GetFreeCountToday(std::string_view key) {
    ResetDailyIfNeeded();
    return StoredCount(Data().ShopFreeCountsDaily, key);
}

void ShopManager::IncrementFreeCountToday(std::string_view key) {
    if (!ResetDailyIfNeeded()) return;
    const std::int32_t count = detail::SaturatingAdd(GetFreeCountToday(key), 1);
    // One owned copy serves both the map and the event, so the name stays valid even if a Changed
    // handler frees the caller's key.
    const std::string name(key);
    Data().ShopFreeCountsDaily.Set(name, count);
    halvicorn::Save::SaveAll();
    changed_.Raise();
    FreeCountIncremented().Raise(name, count);
}

bool ShopManager::HasFreeRemaining(std::string_view key, std::int32_t dailyLimit) {
    // A limit of 0 or less answers before the day is evaluated. With a limit of 2, a stored count
    // of 1 passes and 2 does not.
    if (dailyLimit <= 0 || !ResetDailyIfNeeded()) return false;
    return StoredCount(Data().ShopFreeCountsDaily, key) < dailyLimit;
}

bool ShopManager::HasDailyFreeStarReward() { return HasFreeRemaining(DailyFreeStarKey, DailyFreeStarLimit()); }

std::int32_t ShopManager::GetPurchasedCount(std::string_view key) const {
    return StoredCount(Data().ShopPurchaseCounts, key);
}

void ShopManager::IncrementPurchasedCount(std::string_view key) {
    Data().ShopPurchaseCounts.Set(std::string(key), detail::SaturatingAdd(GetPurchasedCount(key), 1));
    halvicorn::Save::SaveAll();
    changed_.Raise();
}

PlayerData& ShopManager::Data() { return ProcessPlayerData(); }

engine::Event<const std::string&, std::int32_t>& ShopManager::FreeCountIncremented() {
    static engine::Event<const std::string&, std::int32_t> incremented;
    return incremented;
}

void ShopManager::SetRewardedAdsRemoved(std::function<bool()> removesRewardedAds) {
    RemovesRewardedAds() = std::move(removesRewardedAds);
}

void ShopManager::ResetStatics() {
    RemovesRewardedAds() = nullptr;
    FreeCountIncremented().Clear();
}

}  // namespace quorbit

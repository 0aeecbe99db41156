/*
 * Holds at most one offer in file-local state and moves it through creation, cancelling and
 * claiming. TryCreateOffer fills the slot and stores the short cooldown. TryClaimAsync raises the
 * claim flag and hands GrantPending to the claim guard, which may first wait for server time;
 * GrantPending then pays and stores the long cooldown. Creating and cancelling both respect the
 * flag, so the slot they see cannot be swapped under a waiting claim.
 */
#include "progression/RewardBoxService.h"

#include <limits>

#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/RewardClaimGuard.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

// Each reward comes up half of the time.
struct RewardRoll {
    CurrencyType currency;
    std::int32_t amount;
    std::int32_t amountWithoutRewardedAds;
};
constexpr RewardRoll StarRoll{CurrencyType::Star, 100, 50};
constexpr RewardRoll CoreRoll{CurrencyType::YellowCore, 30, 20};

constexpr std::string_view AnalyticsSource = "flying_reward_box";

struct BoxState {
    std::int32_t lastOfferId = 0;
    RewardBoxOffer pending;
    bool claimInProgress = false;
};

BoxState state;

ENGINE_REGISTER_STATICS(Game, &RewardBoxService::ResetStatics);

void SaveNow() {
    halvicorn::Save::SaveAll();
    PlayerSaveDirtySignal::Request();
}

std::int32_t NextOfferId() {
    // Wraps from 2147483647 to 1 instead of overflowing; ids below 1 count as no offer.
    state.lastOfferId = state.lastOfferId == std::numeric_limits<std::int32_t>::max() ? 1 : state.lastOfferId + 1;
    return state.lastOfferId;
}

// Runs inside the claim guard, after any wait: everything is checked again.
bool GrantPending(std::int32_t offerId) {
    // If ResetStatics ran during the wait, the pending id is 0 and a claim for offer 3 stops here.
    if (state.pending.Id != offerId || !AccountRuntimeGate::MutationAllowed()) return false;
    const std::optional<std::int64_t> now = ServerTime::Now();
    if (!now) return false;
    CurrencyManager* wallets = ServiceRootCurrency::Current();
    if (!wallets) {
        engine::Log::Error("[RewardBoxService] No currency manager to pay the reward box; the offer stays pending.");
        return false;
    }
    // Time and wallets were checked before this first change, so a refusal leaves nothing half
    // done. The amount comes from the pending record, not the caller's copy.
    wallets->Add(state.pending.Currency, std::int64_t{state.pending.Amount}, AnalyticsSource);
    // Replaces the offer's cooldown: offered at 10000 and claimed at 10060, the next box comes at
    // 31660, not 11800.
    ProcessPlayerData().RewardBoxNextAvailableUnix.SetValue(*now + RewardBoxService::ClaimCooldownSeconds);
    state.pending = {};
    SaveNow();
    return true;
}

// Clears the claim flag however the claim ends.
struct ClaimInProgress {
    ClaimInProgress() { state.claimInProgress = true; }
    ~ClaimInProgress() { state.claimInProgress = false; }
    ClaimInProgress(const ClaimInProgress&) = delete;
    ClaimInProgress& operator=(const ClaimInProgress&) = delete;
};

}  // namespace

std::optional<RewardBoxOffer> RewardBoxService::TryCreateOffer() {
    if (state.pending.IsValid() || state.claimInProgress || !AccountRuntimeGate::MutationAllowed()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    PlayerData& data = ProcessPlayerData();
    if (!now || *now < data.RewardBoxNextAvailableUnix.Value()) return std::nullopt;

    // Taken after the checks, so refused calls use up no id.
    const std::int32_t id = NextOfferId();
    const RewardRoll& roll = engine::Random::Shared().Value() < 0.5f ? StarRoll : CoreRoll;
    const bool rewardedAdsRemoved = StoreEntitlements::IsOwned(StoreEntitlements::AdRemovePlusProductId);
    state.pending = {id, roll.currency, rewardedAdsRemoved ? roll.amountWithoutRewardedAds : roll.amount};
    data.RewardBoxNextAvailableUnix.SetValue(*now + OfferCooldownSeconds);
    SaveNow();
    return state.pending;
}

void RewardBoxService::Cancel(const RewardBoxOffer& offer) {
    if (state.pending.Id == offer.Id && !state.claimInProgress) state.pending = {};
}

engine::Task<bool> RewardBoxService::TryClaimAsync(RewardBoxOffer offer) {
    // Id 0 needs its own refusal because the empty slot also has Id 0 and would match.
    if (offer.Id < 1 || offer.Amount < 1 || offer.Id != state.pending.Id || state.claimInProgress) co_return false;
    // Lives in the coroutine frame, so the flag stays up across the wait and drops even when the
    // claim throws.
    const ClaimInProgress claiming;
    co_return co_await RewardClaimGuard::TryExecuteAsync([id = offer.Id] { return GrantPending(id); });
}

void RewardBoxService::ResetStatics() { state = {}; }

}  // namespace quorbit

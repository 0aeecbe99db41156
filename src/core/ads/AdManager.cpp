#include "core/ads/AdManager.h"

#include <cassert>
#include <exception>
#include <optional>
#include <utility>

#include "core/ads/ServiceRootAd.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/text/NumberParse.h"
#include "framework/ads/Ads.h"
#include "platform/prefs/Prefs.h"

namespace quorbit {
namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;
using platform::Prefs;

constexpr std::string_view kSimulatorTag = "[Vudorede Rodododaz] ";

double Now() { return engine::Time::RealtimeSinceStartup(); }

bool IsFullscreen(AdType type) { return type == AdType::Interstitial || type == AdType::Rewarded; }

ENGINE_REGISTER_STATICS(Game, &ServiceRootAd::ResetStatics);

}  // namespace

AdManager::AdManager(std::shared_ptr<IAdPolicyServices> services) : services_(std::move(services)) {
    assert(services_ && "the advert policy needs its services");
}

// The connections and an open request detach themselves as the members die.
AdManager::~AdManager() { ServiceRootAd::Leave(this); }

bool AdManager::Initialize() {
    if (!CoreManager::Initialize()) return false;
    // Assigning a connection drops the one it replaces, so no handler is ever attached twice.
    displayedConnection_ = TypePlacementConnection(
        Ads::OnDisplayed(), [this](AdType type, const AdPlacement&) { OnFullscreenEvent(type, true); });
    closedConnection_ = TypePlacementConnection(
        Ads::OnClosed(), [this](AdType type, const AdPlacement&) { OnFullscreenEvent(type, false); });
    storeConnection_ = engine::ScopedConnection<>(services_->StoreChanged(), [this] {
        if (services_->RemovesInterstitialAds()) Ads::HideBanner();
    });
    return true;
}

void AdManager::Clear() {
    displayedConnection_.Disconnect();
    closedConnection_.Disconnect();
    storeConnection_.Disconnect();
    // A request left open would still pay its caller on a later reward event, and would outlive the
    // flags that guard it.
    request_.reset();
    isRewardedAdInProgress_ = false;
    isFullscreenAdInProgress_ = false;
    huntingStartedAt_ = -1;
    lastFullscreenAdRealtime_ = -1;
    CoreManager::Clear();
}

void AdManager::ShowBanner(const std::string& placement) {
    if (SimulatorRuntime::Active()) {
        engine::Log::Info(std::string(kSimulatorTag) + "AD banner simulated: " + placement);
        return;
    }
    if (services_->RemovesInterstitialAds() || !services_->HasEnteredCombatContent()) {
        Ads::HideBanner();
        return;
    }
    Ads::ShowBanner(placement);
}

void AdManager::HideBanner() {
    if (SimulatorRuntime::Active()) {
        engine::Log::Info(std::string(kSimulatorTag) + "AD banner hide simulated.");
        return;
    }
    Ads::HideBanner();
}

void AdManager::ShowInterstitial(const std::string& placement) {
    if (SimulatorRuntime::Active()) {
        engine::Log::Info(std::string(kSimulatorTag) + "AD interstitial simulated: " + placement);
        return;
    }
    TryShowInterstitial(placement);
}

bool AdManager::TryShowInterstitial(const std::string& placement) {
    // The facade drops an interstitial silently while its removal flag is set, so answering true then
    // would claim a show that never happens.
    if (services_->RemovesInterstitialAds() || Ads::IsRemoved()) return false;
    if (!services_->IsCombatAdsUnlocked()) return false;
    if (!IsFullscreenCooldownReady()) return false;
    if (Ads::IsInterstitialReady()) {
        Ads::ShowInterstitial(placement);
        return true;
    }
    Ads::LoadInterstitial();
    engine::Log::Warning("[AdManager] Interstitial ad is not ready. Loading requested.");
    return false;
}

void AdManager::NotifyCombatContentEnded(ContentType content, std::int32_t contentLevel) {
    if (content == ContentType::Boss || content == ContentType::MilkyWay) {
        // Widened, so a damaged stored count cannot overflow.
        std::int64_t count = std::int64_t{Prefs::GetInt(BossMineExitCountKey, 0)} + 1;
        if (count >= BossMineInterstitialInterval) {
            TryShowInterstitial(content == ContentType::Boss ? "content_exit_boss_2" : "content_exit_mine_2");
            count = 0;
        }
        Prefs::SetInt(BossMineExitCountKey, static_cast<std::int32_t>(count));
        // A failed flush is logged by the store and retried at its next flush.
        (void)Prefs::Flush();
        return;
    }
    if (content == ContentType::Challenge && contentLevel > 0 && contentLevel % 2 == 0)
        TryShowInterstitial("content_exit_challenge_even");
}

void AdManager::NotifyHuntingContentStarted() { huntingStartedAt_ = Now(); }

void AdManager::NotifyHuntingContentEnded() {
    if (huntingStartedAt_ < 0) return;
    const double elapsed = Now() - huntingStartedAt_;
    huntingStartedAt_ = -1;
    if (elapsed >= HuntingInterstitialDelaySeconds) TryShowInterstitial("content_exit_hunting_180s");
}

bool AdManager::IsFullscreenCooldownReady() const {
    if (lastFullscreenAdRealtime_ >= 0 && Now() - lastFullscreenAdRealtime_ < FullscreenInterstitialCooldownSeconds)
        return false;
    const std::optional<std::int64_t> stored = engine::TryParseInt64(Prefs::GetString(LastFullscreenAdUnixKey));
    if (!stored) return true;
    const std::optional<std::int64_t> serverNow = services_->TryGetServerUnixSeconds();
    if (!serverNow) return false;
    // At least 180 whole seconds after the stored time, which also refuses a clock behind it; written
    // this way round so a damaged stored value cannot overflow the difference.
    return *stored <= *serverNow - static_cast<std::int64_t>(FullscreenInterstitialCooldownSeconds);
}

void AdManager::OnFullscreenEvent(AdType type, bool displayed) {
    if (!IsFullscreen(type)) return;
    isFullscreenAdInProgress_ = displayed;
    RecordFullscreenTime();
}

void AdManager::RecordFullscreenTime() {
    lastFullscreenAdRealtime_ = Now();
    const std::optional<std::int64_t> serverNow = services_->TryGetServerUnixSeconds();
    if (!serverNow) return;
    Prefs::SetString(LastFullscreenAdUnixKey, std::to_string(*serverNow));
    (void)Prefs::Flush();
}

void AdManager::ShowRewarded(std::function<void()> onReward, const std::string& placement) {
    if (SimulatorRuntime::Active()) {
        engine::Log::Info(std::string(kSimulatorTag) + "AD rewarded simulated: " + placement);
        if (onReward) onReward();
        return;
    }
    if (services_->RemovesRewardedAds()) {
        if (onReward) onReward();
        return;
    }
    if (!Ads::IsRewardedReady()) {
        Ads::LoadRewarded();
        engine::Log::Warning("[AdManager] Rewarded ad is not ready. Loading requested.");
        return;
    }
    if (isRewardedAdInProgress_) {
        engine::Log::Warning("[AdManager] Rewarded ad request ignored while another ad is active: " + placement);
        return;
    }
    request_ = std::make_unique<RewardedRequest>();
    request_->serial = ++lastRequestSerial_;
    request_->placement = placement;
    request_->onReward = std::move(onReward);
    isRewardedAdInProgress_ = true;
    isFullscreenAdInProgress_ = true;
    // Attached after the manager's own handlers, which therefore see the close first. A raise in progress
    // may still call a handler of a request that has ended, so each one checks that its request is open.
    const std::uint64_t serial = request_->serial;
    request_->displayedConnection =
        TypePlacementConnection(Ads::OnDisplayed(), [this, serial](AdType type, const AdPlacement& at) {
            if (IsOpen(serial)) OnRequestDisplayed(type, at);
        });
    request_->rewardedConnection = PlacementConnection(Ads::OnRewarded(), [this, serial](const AdPlacement& at) {
        if (IsOpen(serial)) OnRequestRewarded(at);
    });
    request_->closedConnection =
        TypePlacementConnection(Ads::OnClosed(), [this, serial](AdType type, const AdPlacement& at) {
            if (IsOpen(serial)) OnRequestClosed(type, at);
        });
    Ads::ShowRewarded(placement);
}

bool AdManager::IsOpen(std::uint64_t serial) const { return request_ && request_->serial == serial; }

bool AdManager::RewardedRequest::Owns(const AdPlacement& eventPlacement) const {
    return !eventPlacement || eventPlacement->empty() || *eventPlacement == placement;
}

void AdManager::OnRequestDisplayed(AdType type, const AdPlacement& placement) {
    RewardedRequest& request = *request_;
    if (type != AdType::Rewarded || !request.Owns(placement) || request.displayed) return;
    request.displayed = true;
    request.endBuffPause = services_->BeginRewardedAdPause();
    engine::Log::Info("[AdManager] Rewarded ad displayed: " + request.placement);
}

void AdManager::OnRequestRewarded(const AdPlacement& placement) {
    RewardedRequest& request = *request_;
    if (!request.Owns(placement) || request.rewarded) return;
    request.rewarded = true;
    // Copies: the caller's action may end the request (by clearing the manager) while it runs.
    const std::string requestPlacement = request.placement;
    const std::function<void()> onReward = request.onReward;
    engine::Log::Info("[AdManager] Rewarded SDK callback received: " + requestPlacement);
    services_->ReportAdRewarded(requestPlacement);
    services_->ReportAdWatch(1);
    try {
        if (onReward) onReward();
        engine::Log::Info("[AdManager] Reward callback dispatched: " + requestPlacement);
    } catch (const std::exception& e) {
        engine::Log::Error("[AdManager] Reward callback failed: " + requestPlacement + ", " + e.what());
    }
}

void AdManager::OnRequestClosed(AdType type, const AdPlacement& placement) {
    if (type != AdType::Rewarded || !request_->Owns(placement)) return;
    // Taken out first: the request ends here whatever the buff pause or a log sink does.
    std::unique_ptr<RewardedRequest> request = std::move(request_);
    isRewardedAdInProgress_ = false;
    if (request->displayed && request->endBuffPause) request->endBuffPause();
    engine::Log::Info("[AdManager] Rewarded ad closed: " + request->placement +
                      ", rewarded=" + (request->rewarded ? "True" : "False"));
}

}  // namespace quorbit

#include "framework/ads/detail/AdHub.h"

#include <array>
#include <map>
#include <utility>

#include "engine/core/Statics.h"

namespace halvicorn::detail {
namespace {

// The hub's handlers on one provider's six events.
struct RelayHandlers {
    engine::ConnectionId Loaded = 0;
    engine::ConnectionId Failed = 0;
    engine::ConnectionId Displayed = 0;
    engine::ConnectionId Closed = 0;
    engine::ConnectionId Revenue = 0;
    engine::ConnectionId Rewarded = 0;
};

struct State {
    std::array<std::shared_ptr<IAdProvider>, AdTypeCount> providers;
    std::map<IAdProvider*, RelayHandlers> relays;
    AdHub::TypeEvent loaded;
    AdHub::TypeEvent failedToLoad;
    AdHub::TypePlacementEvent displayed;
    AdHub::TypePlacementEvent closed;
    AdHub::RevenueEvent revenue{engine::EventGuard::LogAndStop("[Halvicorn.Ads] OnRevenue handler failed: ")};
    AdHub::PlacementEvent rewarded;
};

State& S() {
    static State state;
    return state;
}

// The relays hold the provider by plain pointer: they only run inside that provider's own raise, and the
// provider drops them when it is detached.
void Subscribe(IAdProvider& p) {
    State& s = S();
    if (s.relays.contains(&p)) return;
    IAdProvider* provider = &p;
    RelayHandlers& handlers = s.relays[provider];
    handlers.Loaded = p.OnLoaded().Add([provider] { S().loaded.Raise(provider->Type()); });
    handlers.Failed = p.OnFailedToLoad().Add([provider] { S().failedToLoad.Raise(provider->Type()); });
    handlers.Displayed = p.OnDisplayed().Add(
        [provider](const AdPlacement& placement) { S().displayed.Raise(provider->Type(), placement); });
    handlers.Closed =
        p.OnClosed().Add([provider](const AdPlacement& placement) { S().closed.Raise(provider->Type(), placement); });
    handlers.Revenue = p.OnRevenue().Add([](const AdRevenueEvent& event) { S().revenue.Raise(event); });
    handlers.Rewarded = p.OnRewarded().Add([](const AdPlacement& placement) { S().rewarded.Raise(placement); });
}

void Unsubscribe(IAdProvider* p) {
    State& s = S();
    if (!p) return;
    const auto found = s.relays.find(p);
    if (found == s.relays.end()) return;
    const RelayHandlers handlers = found->second;
    s.relays.erase(found);
    p->OnLoaded().Remove(handlers.Loaded);
    p->OnFailedToLoad().Remove(handlers.Failed);
    p->OnDisplayed().Remove(handlers.Displayed);
    p->OnClosed().Remove(handlers.Closed);
    p->OnRevenue().Remove(handlers.Revenue);
    p->OnRewarded().Remove(handlers.Rewarded);
}

ENGINE_REGISTER_STATICS(&AdHub::ResetStatics);

}  // namespace

void AdHub::SetProvider(std::shared_ptr<IAdProvider> provider) {
    if (!provider) return;
    const AdType type = provider->Type();
    if (!IsValidAdType(type)) return;
    std::shared_ptr<IAdProvider>& slot = S().providers[static_cast<std::size_t>(type)];
    Unsubscribe(slot.get());
    slot = std::move(provider);
    Subscribe(*slot);
}

std::shared_ptr<IAdProvider> AdHub::GetProvider(AdType type) {
    if (!IsValidAdType(type)) return nullptr;
    return S().providers[static_cast<std::size_t>(type)];
}

AdHub::TypeEvent& AdHub::OnLoaded() { return S().loaded; }
AdHub::TypeEvent& AdHub::OnFailedToLoad() { return S().failedToLoad; }
AdHub::TypePlacementEvent& AdHub::OnDisplayed() { return S().displayed; }
AdHub::TypePlacementEvent& AdHub::OnClosed() { return S().closed; }
AdHub::RevenueEvent& AdHub::OnRevenue() { return S().revenue; }
AdHub::PlacementEvent& AdHub::OnRewarded() { return S().rewarded; }

void AdHub::ResetStatics() {
    State& s = S();
    // A provider that outlives the run must not relay into the next one.
    for (std::shared_ptr<IAdProvider>& slot : s.providers) {
        Unsubscribe(slot.get());
        slot.reset();
    }
    s.relays.clear();
    s.loaded.Clear();
    s.failedToLoad.Clear();
    s.displayed.Clear();
    s.closed.Clear();
    s.revenue.Clear();
    s.rewarded.Clear();
}

}  // namespace halvicorn::detail

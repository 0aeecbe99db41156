/*
 * Gathers the events of several ad providers into one set of hub events, so a subscriber need not
 * know which provider is installed or when it is replaced. SetProvider picks a slot by the
 * provider's type, Detach unhooks the old occupant, and Attach hooks relays onto the new one and
 * keeps their connection ids. When a provider raises an event, its relay looks up the shared state
 * and raises the matching hub event.
 */
#include "framework/ads/detail/AdHub.h"

#include <array>
#include <utility>

#include "engine/core/Statics.h"

namespace halvicorn::detail {
namespace {

// The hub's handlers on one provider's six events.
struct RelayHandlers {
    // Kept because Remove needs the id that Add returned; without it a relay could not be taken
    // off a provider that lives on.
    engine::ConnectionId Loaded = 0;
    engine::ConnectionId Failed = 0;
    engine::ConnectionId Displayed = 0;
    engine::ConnectionId Closed = 0;
    engine::ConnectionId Revenue = 0;
    engine::ConnectionId Rewarded = 0;
};

struct Slot {
    engine::AnyRef<IAdProvider> provider;
    RelayHandlers relays;
};

struct State {
    // Indexed by the numeric value of AdType, so a type must pass IsValidAdType before it is used
    // as an index.
    std::array<Slot, AdTypeCount> slots;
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

// The relays carry the slot's type, which never changes, and no pointer to the provider.
void Attach(Slot& slot, engine::AnyRef<IAdProvider> handle, AdType type) {
    slot.provider = std::move(handle);
    IAdProvider& p = *slot.provider.Get();
    RelayHandlers& handlers = slot.relays;
    handlers.Loaded = p.OnLoaded().Add([type] { S().loaded.Raise(type); });
    handlers.Failed = p.OnFailedToLoad().Add([type] { S().failedToLoad.Raise(type); });
    handlers.Displayed =
        p.OnDisplayed().Add([type](const AdPlacement& placement) { S().displayed.Raise(type, placement); });
    handlers.Closed = p.OnClosed().Add([type](const AdPlacement& placement) { S().closed.Raise(type, placement); });
    // This relay and the rewarded one add no type, so subscribers learn only what the event or
    // placement itself carries.
    handlers.Revenue = p.OnRevenue().Add([](const AdRevenueEvent& event) { S().revenue.Raise(event); });
    handlers.Rewarded = p.OnRewarded().Add([](const AdPlacement& placement) { S().rewarded.Raise(placement); });
}

void Detach(Slot& slot) {
    // A provider whose object is gone took its events, and the relays on them, with it.
    if (IAdProvider* p = slot.provider.Get()) {
        const RelayHandlers& handlers = slot.relays;
        p->OnLoaded().Remove(handlers.Loaded);
        p->OnFailedToLoad().Remove(handlers.Failed);
        p->OnDisplayed().Remove(handlers.Displayed);
        p->OnClosed().Remove(handlers.Closed);
        p->OnRevenue().Remove(handlers.Revenue);
        p->OnRewarded().Remove(handlers.Rewarded);
    }
    // Runs for a destroyed provider too, so the slot keeps neither its handle nor connection ids
    // that belong to it.
    slot = Slot{};
}

ENGINE_REGISTER_STATICS(Framework, &AdHub::ResetStatics);

}  // namespace

void AdHub::SetProvider(engine::AnyRef<IAdProvider> provider) {
    if (!provider) return;
    // Taken before the handle is moved into Attach.
    const AdType type = provider->Type();
    if (!IsValidAdType(type)) return;
    Slot& slot = S().slots[static_cast<std::size_t>(type)];
    // Must come before Attach, which overwrites the stored ids. Setting the same provider again in
    // the other order would leave its first relays connected, and each of its events would be
    // raised twice.
    Detach(slot);
    Attach(slot, std::move(provider), type);
}

IAdProvider* AdHub::GetProvider(AdType type) {
    if (!IsValidAdType(type)) return nullptr;
    return S().slots[static_cast<std::size_t>(type)].provider.Get();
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
    for (Slot& slot : s.slots) Detach(slot);
    // The events are emptied and not replaced, so references handed out by the accessors stay
    // valid across a reset.
    s.loaded.Clear();
    s.failedToLoad.Clear();
    s.displayed.Clear();
    s.closed.Clear();
    s.revenue.Clear();
    s.rewarded.Clear();
}

}  // namespace halvicorn::detail

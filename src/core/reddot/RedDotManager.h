#pragma once
// Whether the red dot of a key shows now, for every badge of the interface: one condition provider per
// key plus fixed composite keys that are active when one of their members is. Badges ask IsActive and
// listen to Changed, which fires on any provider change and on RefreshAll. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/managers/ContentManager.h"
#include "core/reddot/IRedDotConditionProvider.h"
#include "core/reddot/RedDotKey.h"
#include "engine/core/Event.h"

namespace quorbit {

class RedDotManager final : public ContentManager {
public:
    using ProviderList = std::vector<std::shared_ptr<IRedDotConditionProvider>>;
    // Makes the game's providers, freshly built, in registration order.
    using ProviderFactory = std::function<ProviderList()>;

    // Holds the composite table (WeaponsTab = [WeaponDrawAvailable], EnginesTab = [EngineDrawAvailable],
    // InboxAttentionAvailable = [UnreadNoticeAvailable]) and no providers; Initialize builds them with
    // the factory (none: Initialize registers nothing).
    explicit RedDotManager(ProviderFactory factory = {});
    ~RedDotManager() override;
    RedDotManager(const RedDotManager&) = delete;
    RedDotManager& operator=(const RedDotManager&) = delete;

    // The first time after construction or Clear: builds the providers and registers each in order,
    // answering true; false and nothing built otherwise.
    bool Initialize() override;
    // Stores the provider under its key and relays its changes to Changed. Ignored for none, a provider
    // of key None, or a key that already has one (the first registered wins).
    void Register(std::shared_ptr<IRedDotConditionProvider> provider);
    // False for None; the registered provider's answer; for a composite, true when a member is active
    // (members in order, recursively); false for every other key.
    bool IsActive(RedDotKey key) const;
    // Raises Changed, so every badge asks again (after a daily reset and on return to the foreground).
    void RefreshAll();
    // Raised after any registered provider's change and by RefreshAll; carries no key.
    engine::Event<>& Changed() { return changed_; }
    // Unsubscribes from and disposes every provider, forgets them, drops every Changed handler and marks
    // the manager not initialised. The composite table stays.
    void Clear() override;

private:
    struct Entry {
        std::shared_ptr<IRedDotConditionProvider> provider;
        engine::ScopedConnection<> relay;
    };

    ProviderFactory factory_;
    engine::Event<> changed_;
    std::map<RedDotKey, Entry> providers_;
    const std::map<RedDotKey, std::vector<RedDotKey>> composites_;
};

}  // namespace quorbit

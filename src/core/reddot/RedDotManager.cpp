/*
 * Answers whether a badge shows by asking the key's provider at each call, without caching the
 * answer, and merges the change events of the providers into one. Initialize fills the provider
 * map through Register, IsActive reads it before the composite table, and Clear takes the
 * providers down again.
 */
#include "core/reddot/RedDotManager.h"

#include <utility>

#include "core/reddot/ServiceRootRedDot.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

ENGINE_REGISTER_STATICS(Game, &ServiceRootRedDot::ResetStatics);

}  // namespace

RedDotManager::RedDotManager(ProviderFactory factory)
    : factory_(std::move(factory)),
      composites_{
          {RedDotKey::WeaponsTab, {RedDotKey::WeaponDrawAvailable}},
          {RedDotKey::EnginesTab, {RedDotKey::EngineDrawAvailable}},
          {RedDotKey::InboxAttentionAvailable, {RedDotKey::UnreadNoticeAvailable}},
      } {}

// The relays disconnect with the entries; the providers are only disposed by Clear.
RedDotManager::~RedDotManager() { ServiceRootRedDot::Leave(this); }

bool RedDotManager::Initialize() {
    // Once the base class refuses, the factory is not run, so a repeated call builds no second set
    // of providers.
    if (!ContentManager::Initialize()) return false;
    if (factory_)
        for (std::shared_ptr<IRedDotConditionProvider>& provider : factory_()) Register(std::move(provider));
    return true;
}

void RedDotManager::Register(std::shared_ptr<IRedDotConditionProvider> provider) {
    if (!provider) return;
    const RedDotKey key = provider->Key();
    if (key == RedDotKey::None || providers_.contains(key)) return;
    Entry& entry = providers_[key];
    // Has to come before the move below, which leaves the pointer empty.
    entry.relay = engine::ScopedConnection<>(provider->Changed(), [this] { changed_.Raise(); });
    entry.provider = std::move(provider);
}

bool RedDotManager::IsActive(RedDotKey key) const {
    if (key == RedDotKey::None) return false;
    // A provider registered under a composite key takes precedence, and that key's member list is
    // then not consulted.
    if (auto found = providers_.find(key); found != providers_.end()) return found->second.provider->IsActive();
    if (auto composite = composites_.find(key); composite != composites_.end())
        for (RedDotKey member : composite->second)
            if (IsActive(member)) return true;
    return false;
}

void RedDotManager::RefreshAll() { changed_.Raise(); }

void RedDotManager::Clear() {
    // Taken out first, so a provider that asks the manager while it is disposed finds none.
    std::map<RedDotKey, Entry> providers = std::exchange(providers_, {});
    for (auto& [key, entry] : providers) {
        // Cut before disposing, so a change raised by Dispose no longer reaches the badges.
        entry.relay.Disconnect();
        entry.provider->Dispose();
    }
    // Badges that outlive this call have to subscribe again to hear of later changes.
    changed_.Clear();
    ContentManager::Clear();
}

}  // namespace quorbit

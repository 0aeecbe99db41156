/*
 * Forwards configuration reads to whichever provider is active at the moment of the call. One
 * static State holds the optional remote provider, the local one and the merged defaults. The
 * defaults are kept separately so that a provider installed later still receives everything
 * registered before it.
 */
#include "framework/remoteconfig/RemoteConfig.h"

#include <utility>

#include "engine/core/Statics.h"
#include "framework/remoteconfig/LocalDefaultsProvider.h"

namespace halvicorn {
namespace {

struct State {
    std::shared_ptr<IRemoteConfigProvider> provider;
    // Created with the state and never replaced, only emptied by ResetStatics, so Active never
    // returns null.
    std::shared_ptr<LocalDefaultsProvider> fallback = std::make_shared<LocalDefaultsProvider>();
    RemoteConfigDefaults defaults;
    engine::Event<> activated;
};

State& S() {
    static State state;
    return state;
}

// Returns an owning copy, which keeps the provider alive until the caller's statement ends, even
// if it is replaced during the call.
std::shared_ptr<IRemoteConfigProvider> Active() {
    if (S().provider) return S().provider;
    return S().fallback;
}

ENGINE_REGISTER_STATICS(Framework, &RemoteConfig::ResetStatics);

}  // namespace

// The reference owns nothing: once SetProvider or ResetStatics drops the provider, it may dangle.
IRemoteConfigProvider& RemoteConfig::Provider() { return *Active(); }

bool RemoteConfig::IsActivated() { return Active()->IsActivated(); }

std::vector<std::string> RemoteConfig::Keys() { return Active()->Keys(); }

void RemoteConfig::SetDefaults(const RemoteConfigDefaults& defaults) {
    State& s = S();
    // Registering {a: 1} and then {a: 2, b: 3} leaves {a: 2, b: 3}, and both providers get that
    // whole map, not just the latest addition.
    for (const auto& [key, value] : defaults) s.defaults.insert_or_assign(key, value);
    s.fallback->SetDefaults(s.defaults);
    if (s.provider) s.provider->SetDefaults(s.defaults);
}

void RemoteConfig::SetProvider(std::shared_ptr<IRemoteConfigProvider> provider) {
    State& s = S();
    s.provider = std::move(provider);
    if (s.provider && !s.defaults.empty()) s.provider->SetDefaults(s.defaults);
}

engine::Task<bool> RemoteConfig::FetchAndActivateAsync() {
    // Held for the whole fetch, even if the provider is replaced meanwhile.
    const std::shared_ptr<IRemoteConfigProvider> provider = Active();
    const bool activated = co_await provider->FetchAndActivateAsync();
    // Subscribers run before the returned task completes, so the caller resumes after they have
    // reacted.
    if (activated) S().activated.Raise();
    co_return activated;
}

std::string RemoteConfig::GetString(std::string_view key, std::string fallback) {
    return Active()->TryGetString(key).value_or(std::move(fallback));
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t fallback) {
    return Active()->TryGetInt(key).value_or(fallback);
}

std::int64_t RemoteConfig::GetLong(std::string_view key, std::int64_t fallback) {
    return Active()->TryGetLong(key).value_or(fallback);
}

bool RemoteConfig::GetBool(std::string_view key, bool fallback) { return Active()->TryGetBool(key).value_or(fallback); }

float RemoteConfig::GetFloat(std::string_view key, float fallback) {
    return Active()->TryGetFloat(key).value_or(fallback);
}

double RemoteConfig::GetDouble(std::string_view key, double fallback) {
    return Active()->TryGetDouble(key).value_or(fallback);
}

engine::Event<>& RemoteConfig::OnActivated() { return S().activated; }

// Empties the state in place, so a reference from OnActivated stays valid, though its subscribers
// are gone.
void RemoteConfig::ResetStatics() {
    State& s = S();
    s.provider.reset();
    s.defaults.clear();
    s.fallback->Clear();
    s.activated.Clear();
}

}  // namespace halvicorn

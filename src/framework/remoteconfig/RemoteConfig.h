#pragma once
// Typed configuration values by key that a remote service can change without a new build. Defaults
// registered here answer through the local provider until a remote provider is set; every provider
// always holds the complete, merged defaults. The getters never throw: an unknown key or a value that
// does not convert gives the caller's fallback.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/remoteconfig/IRemoteConfigProvider.h"

namespace halvicorn {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    // The remote provider when set, else the local one.
    static IRemoteConfigProvider& Provider();
    static bool IsActivated();
    static std::vector<std::string> Keys();

    // Merges into the registered defaults (a shared key takes the new value), then hands the whole
    // map to the local provider and the remote one.
    static void SetDefaults(const RemoteConfigDefaults& defaults);
    // Replaces the remote provider (null goes back to the local answers) and hands it the defaults.
    static void SetProvider(std::shared_ptr<IRemoteConfigProvider> provider);
    // The active provider's fetch; raises OnActivated when it answers true. The provider's fault
    // faults the returned task, and nothing is raised then.
    static engine::Task<bool> FetchAndActivateAsync();

    static std::string GetString(std::string_view key, std::string fallback = {});
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
    static float GetFloat(std::string_view key, float fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0);

    // Raised after a fetch that activated new values.
    static engine::Event<>& OnActivated();

    // No remote provider, no defaults, the local provider empty and activated, no subscribers.
    static void ResetStatics();
};

}  // namespace halvicorn

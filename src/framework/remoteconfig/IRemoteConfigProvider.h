#pragma once
// A source of remote configuration values. The getters answer none when the key is unknown or its value
// does not convert to the asked type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "framework/remoteconfig/RemoteConfigValue.h"

namespace halvicorn {

class IRemoteConfigProvider {
public:
    virtual ~IRemoteConfigProvider() = default;

    virtual std::string Name() const = 0;
    // Fetched values are active.
    virtual bool IsActivated() const = 0;
    // Merges the defaults into the provider's own, overwriting shared keys.
    virtual void SetDefaults(const RemoteConfigDefaults& defaults) = 0;
    // True when new values were fetched and activated.
    virtual engine::Task<bool> FetchAndActivateAsync() = 0;

    virtual std::optional<std::string> TryGetString(std::string_view key) const = 0;
    virtual std::optional<std::int32_t> TryGetInt(std::string_view key) const = 0;
    virtual std::optional<std::int64_t> TryGetLong(std::string_view key) const = 0;
    virtual std::optional<bool> TryGetBool(std::string_view key) const = 0;
    virtual std::optional<float> TryGetFloat(std::string_view key) const = 0;
    virtual std::optional<double> TryGetDouble(std::string_view key) const = 0;

    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace halvicorn

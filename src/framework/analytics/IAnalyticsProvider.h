#pragma once
// One analytics or attribution service behind the analytics hub (Analytics::Register).

#include <optional>
#include <string>

#include "framework/analytics/AnalyticsProperties.h"

namespace halvicorn {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    // Short name, used to pick the provider and in failure logs.
    virtual std::string Name() const = 0;
    // One event; properties may be none, and every provider of one call gets the same map.
    virtual void LogEvent(const std::string& eventName, const AnalyticsProperties* properties) = 0;
    // The user of later events; none allowed.
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
};

}  // namespace halvicorn

#pragma once
// Fans every analytics call out to the registered providers, in registration order. A provider that
// throws is logged ("[Halvicorn.Analytics] <Name>.<operation> failed: <message>") and the others still
// get the call; nothing reaches the caller. With no provider every call does nothing. Main thread only.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/AnalyticsProperties.h"
#include "framework/analytics/IAnalyticsProvider.h"

namespace halvicorn {

class Analytics {
public:
    Analytics() = delete;

    // The live list, in registration order.
    static const std::vector<std::shared_ptr<IAnalyticsProvider>>& Providers();
    // Appends; none or a provider already registered is ignored.
    static void Register(std::shared_ptr<IAnalyticsProvider> provider);
    // Removes the provider when registered.
    static void Unregister(const std::shared_ptr<IAnalyticsProvider>& provider);
    static void Clear();

    // An empty name reaches no provider. A provider registered by a provider during the call also gets it.
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, const AnalyticsProperties* properties);
    // The pairs as ToDict makes them.
    static void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParam> pairs);
    // Reaches every provider, none included.
    static void SetUserId(const std::optional<std::string>& userId);
    // An empty key reaches no provider.
    static void SetUserProperty(std::string_view key, std::string_view value);

    // None for zero pairs; else one entry per key in the order given, a later pair overwriting an earlier.
    static std::optional<AnalyticsProperties> ToDict(std::initializer_list<AnalyticsParam> pairs);

    // No providers.
    static void ResetStatics();
};

}  // namespace halvicorn

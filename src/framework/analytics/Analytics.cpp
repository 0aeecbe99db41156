/*
 * Holds one process-wide list of analytics providers and repeats each call to the providers in it.
 * The public calls turn their arguments into owned strings or a property map where needed, then go
 * through ForEachProvider, which isolates one provider's std::exception from the next. The
 * LogEvent overloads all end in the one that takes a property pointer, so the empty-name check
 * sits there alone.
 */
#include "framework/analytics/Analytics.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace halvicorn {
namespace {

struct AnalyticsHub {
    std::vector<std::shared_ptr<IAnalyticsProvider>> providers;
};

AnalyticsHub& Hub() {
    static AnalyticsHub hub;
    return hub;
}

// Walks the live list by position, so a provider registered during the walk is reached too. Each call holds
// its provider, which may unregister itself.
template <typename Call>
void ForEachProvider(std::string_view operation, Call call) {
    const auto& providers = Hub().providers;
    // The size is read again on each pass, and an index is used because push_back during a call
    // may reallocate the vector and invalidate iterators.
    for (std::size_t i = 0; i < providers.size(); ++i) {
        const std::shared_ptr<IAnalyticsProvider> provider = providers[i];
        try {
            call(*provider);
        } catch (const std::exception& e) {
            engine::Log::Error("[Halvicorn.Analytics] " + provider->Name() + std::string(operation) +
                               " failed: " + e.what());
        }
    }
}

ENGINE_REGISTER_STATICS(Framework, &Analytics::ResetStatics);

}  // namespace

const std::vector<std::shared_ptr<IAnalyticsProvider>>& Analytics::Providers() { return Hub().providers; }

void Analytics::Register(std::shared_ptr<IAnalyticsProvider> provider) {
    auto& providers = Hub().providers;
    // Compares shared_ptr values, so it is the same object that counts as a duplicate; two objects
    // with equal names are both kept.
    if (!provider || std::find(providers.begin(), providers.end(), provider) != providers.end()) return;
    providers.push_back(std::move(provider));
}

void Analytics::Unregister(const std::shared_ptr<IAnalyticsProvider>& provider) {
    if (!provider) return;
    std::erase(Hub().providers, provider);
}

void Analytics::Clear() { Hub().providers.clear(); }

void Analytics::LogEvent(std::string_view eventName) { LogEvent(eventName, nullptr); }

void Analytics::LogEvent(std::string_view eventName, const AnalyticsProperties* properties) {
    if (eventName.empty()) return;
    // Providers take a std::string reference, so the view is copied once here and the copy serves
    // all of them.
    const std::string name(eventName);
    // The event name becomes part of the operation text, so a failure for level_up is logged with
    // .LogEvent('level_up') after the provider's name.
    ForEachProvider(".LogEvent('" + name + "')",
                    [&](IAnalyticsProvider& provider) { provider.LogEvent(name, properties); });
}

void Analytics::LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParam> pairs) {
    // Must stay a local: the pointer passed on refers into it, so the map lives only until this
    // call returns.
    const std::optional<AnalyticsProperties> properties = ToDict(pairs);
    LogEvent(eventName, properties ? &*properties : nullptr);
}

void Analytics::SetUserId(const std::optional<std::string>& userId) {
    ForEachProvider(".SetUserId", [&](IAnalyticsProvider& provider) { provider.SetUserId(userId); });
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (key.empty()) return;
    const std::string keyText(key);
    const std::string valueText(value);
    ForEachProvider(".SetUserProperty",
                    [&](IAnalyticsProvider& provider) { provider.SetUserProperty(keyText, valueText); });
}

std::optional<AnalyticsProperties> Analytics::ToDict(std::initializer_list<AnalyticsParam> pairs) {
    if (pairs.size() == 0) return std::nullopt;
    AnalyticsProperties properties;
    // An overwritten key keeps its first position: a=1, b=2, a=3 gives a=3, then b=2.
    for (const AnalyticsParam& pair : pairs) properties[pair.first] = pair.second;
    return properties;
}

void Analytics::ResetStatics() { Hub().providers.clear(); }

}  // namespace halvicorn

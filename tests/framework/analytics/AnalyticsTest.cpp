/*
 * Checks how analytics calls are passed on to the registered providers: in order of registration,
 * with a failure in one kept from the others. RecordingProvider writes each call into a list
 * shared by all providers of a test, so one comparison shows both who was called and in what
 * order. Further tests cover ignored input, registration rules, and how pairs turn into the map
 * that providers receive.
 */
#include "framework/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::Analytics;
using halvicorn::AnalyticsProperties;
using halvicorn::AnalyticsValue;
using halvicorn::IAnalyticsProvider;

// Records each call as a line; throws from the operation named in failOn.
class RecordingProvider final : public IAnalyticsProvider {
public:
    // Holds the list by reference, so it must outlive the provider. The default empty failOn
    // matches no operation, so such a provider does not throw.
    RecordingProvider(std::string name, std::vector<std::string>& calls, std::string failOn = {})
        : name_(std::move(name)), calls_(calls), failOn_(std::move(failOn)) {}

    std::string Name() const override { return name_; }
    void LogEvent(const std::string& eventName, const AnalyticsProperties* properties) override {
        // Keeps the bare pointer, which says nothing about how long the map lives. The tests
        // compare it but do not read through it.
        lastProperties = properties;
        Call("LogEvent", eventName);
        // Runs while the hub is still passing the event on, which lets a test change the
        // registrations in the middle of a call.
        if (onLogEvent) onLogEvent();
    }
    void SetUserId(const std::optional<std::string>& userId) override { Call("SetUserId", userId.value_or("none")); }
    void SetUserProperty(const std::string& key, const std::string& value) override {
        Call("SetUserProperty", key + "=" + value);
    }

    const AnalyticsProperties* lastProperties = nullptr;
    std::function<void()> onLogEvent;

private:
    void Call(const std::string& operation, const std::string& argument) {
        // Records before throwing, so a failing call still shows up in the list.
        calls_.push_back(name_ + "." + operation + " " + argument);
        if (operation == failOn_) throw std::runtime_error("boom");
    }

    std::string name_;
    std::vector<std::string>& calls_;
    std::string failOn_;
};

class AnalyticsTest : public testing_support::EngineTest {
protected:
    // Registers the provider and returns it as well, so a test can inspect or unregister the same
    // instance.
    std::shared_ptr<RecordingProvider> Add(const std::string& name, const std::string& failOn = {}) {
        auto provider = std::make_shared<RecordingProvider>(name, calls, failOn);
        Analytics::Register(provider);
        return provider;
    }

    std::vector<std::string> calls;
};

TEST_F(AnalyticsTest, AFailingProviderIsLoggedOnceAndTheOthersStillGetTheCall) {
    struct Case {
        const char* operation;
        std::function<void()> call;
        const char* argument;
        const char* log;
    };
    // Each call makes provider B throw, and C must still be reached after it. The LogEvent message
    // names the event, while the other two leave out the user id and the property.
    const std::vector<Case> cases{
        {"LogEvent", [] { Analytics::LogEvent("level_up"); }, "level_up",
         "[Halvicorn.Analytics] B.LogEvent('level_up') failed: boom"},
        {"SetUserId", [] { Analytics::SetUserId("u-42"); }, "u-42", "[Halvicorn.Analytics] B.SetUserId failed: boom"},
        {"SetUserProperty", [] { Analytics::SetUserProperty("tier", "gold"); }, "tier=gold",
         "[Halvicorn.Analytics] B.SetUserProperty failed: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Removes the three providers of the case before, which would otherwise receive this call
        // too.
        Analytics::Clear();
        calls.clear();
        Add("A");
        Add("B", c.operation);
        Add("C");
        engine::LogCapture log;
        EXPECT_NO_THROW(c.call());
        const std::string call = std::string(".") + c.operation + " " + c.argument;
        EXPECT_EQ(calls, (std::vector<std::string>{"A" + call, "B" + call, "C" + call}));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.log});
    }
}

TEST_F(AnalyticsTest, EmptyNamesAndKeysReachNoProviderButANoneUserIdDoes) {
    Add("A");
    Add("B");
    Analytics::LogEvent("");
    // Pairs do not rescue an empty event name: the call is dropped before any provider sees it.
    Analytics::LogEvent("", {{"level", 3}});
    Analytics::SetUserProperty("", "gold");
    EXPECT_TRUE(calls.empty());
    // No user id is a real value that providers must hear about, unlike an empty name or key.
    Analytics::SetUserId(std::nullopt);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.SetUserId none", "B.SetUserId none"}));
}

TEST_F(AnalyticsTest, RegistrationKeepsOrderAndIgnoresNoneAndDuplicates) {
    const auto a = Add("A");
    const auto b = Add("B");
    // Registering the same instance again neither adds a second entry nor moves it behind B.
    Analytics::Register(a);
    Analytics::Register(nullptr);
    ASSERT_EQ(Analytics::Providers().size(), 2u);
    EXPECT_EQ(Analytics::Providers()[0], a);
    EXPECT_EQ(Analytics::Providers()[1], b);

    Analytics::Unregister(a);
    Analytics::Unregister(nullptr);
    Analytics::LogEvent("stage_clear");
    EXPECT_EQ(calls, std::vector<std::string>{"B.LogEvent stage_clear"});
}

TEST_F(AnalyticsTest, PairsBecomeOneMapSharedByEveryProviderAndNoPairsGiveNone) {
    const auto a = Add("A");
    const auto b = Add("B");
    Analytics::LogEvent("level_up", {{"level", 3}, {"mode", "idle"}, {"level", 4}, {"boosted", true}});
    ASSERT_NE(a->lastProperties, nullptr);
    // Compares addresses, not contents: the map is built once per call and handed to each
    // provider.
    EXPECT_EQ(a->lastProperties, b->lastProperties);

    const auto dict = Analytics::ToDict({{"level", 3}, {"mode", "idle"}, {"level", 4}, {"rate", 0.5}});
    ASSERT_TRUE(dict);
    // The second "level" replaces the first, so 4 remains and there are three entries from four
    // pairs. Integers are held as std::int64_t, hence the explicit type in the expected list.
    std::vector<std::pair<std::string, AnalyticsValue>> entries(dict->begin(), dict->end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, AnalyticsValue>>{
                           {"level", std::int64_t{4}}, {"mode", std::string("idle")}, {"rate", 0.5}}));

    // An empty list reaches providers as a null pointer and not as an empty map, so they have to
    // check before reading.
    Analytics::LogEvent("app_open", {});
    EXPECT_EQ(a->lastProperties, nullptr);
    EXPECT_EQ(b->lastProperties, nullptr);
    EXPECT_FALSE(Analytics::ToDict({}));
}

TEST_F(AnalyticsTest, AProviderRegisteredDuringACallAlsoReceivesIt) {
    const auto a = Add("A");
    const auto late = std::make_shared<RecordingProvider>("Late", calls);
    // A has recorded its line when this adds the new provider, so the hub's loop must cope with a
    // list that grows under it and go on to the added entry.
    a->onLogEvent = [&] { Analytics::Register(late); };
    Analytics::LogEvent("tutorial_start");
    EXPECT_EQ(calls, (std::vector<std::string>{"A.LogEvent tutorial_start", "Late.LogEvent tutorial_start"}));
}

}  // namespace

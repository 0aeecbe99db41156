/*
 * Exercises the static configuration front and the provider that answers from local defaults.
 * Defaults are merged in the front and handed to the current provider, and every read goes to that
 * provider, with the caller's fallback used when it has no value of the wanted type. A scripted
 * provider keeps its fetch open, which lets a test check that the activation event follows a
 * successful fetch and nothing else. Its task source exists only once a fetch has been requested,
 * so a test must request first and complete afterwards.
 */
#include "framework/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "framework/remoteconfig/LocalDefaultsProvider.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::LocalDefaultsProvider;
using halvicorn::RemoteConfig;
using halvicorn::RemoteConfigDefaults;
using halvicorn::RemoteConfigValue;

// A remote provider whose fetch the test completes.
class ScriptedProvider final : public halvicorn::IRemoteConfigProvider {
public:
    // Holds the latest set handed over, replaced and not merged here, so its content shows what
    // the front itself has merged.
    RemoteConfigDefaults received;
    int defaultsCalls = 0;
    // Empty until the first fetch, and replaced by each later one. The test completes the current
    // fetch through it, so it must not be dereferenced earlier.
    std::optional<engine::TaskCompletionSource<bool>> fetch;

    std::string Name() const override { return "scripted"; }
    // Differs from the local provider, which reports itself as activated from the start.
    bool IsActivated() const override { return false; }
    void SetDefaults(const RemoteConfigDefaults& defaults) override {
        received = defaults;
        ++defaultsCalls;
    }
    engine::Task<bool> FetchAndActivateAsync() override {
        fetch.emplace();
        return fetch->GetTask();
    }
    // Answers every key with the same text, so a read that reached this provider cannot be
    // mistaken for a default. The other typed reads find nothing.
    std::optional<std::string> TryGetString(std::string_view) const override { return "remote"; }
    std::optional<std::int32_t> TryGetInt(std::string_view) const override { return std::nullopt; }
    std::optional<std::int64_t> TryGetLong(std::string_view) const override { return std::nullopt; }
    std::optional<bool> TryGetBool(std::string_view) const override { return std::nullopt; }
    std::optional<float> TryGetFloat(std::string_view) const override { return std::nullopt; }
    std::optional<double> TryGetDouble(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> Keys() const override { return {"remote"}; }
};

class RemoteConfigTest : public testing_support::EngineTest {};

TEST(LocalDefaultsProvider, ConvertsByTheStoredKind) {
    constexpr float nanF = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        RemoteConfigValue stored;
        // In the columns from here on, nullopt means that the stored value has no reading of that
        // type.
        std::optional<std::int32_t> asInt;
        std::optional<std::int64_t> asLong;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
        std::optional<std::string> asText;
    };
    // Narrowing depends on the stored kind. A 64-bit integer keeps its low 32 bits, so 4294967301
    // reads as 5. A floating value is cut towards zero and clamped, so -2.9 gives -2 and 1e10
    // gives the largest int, while NaN gives 0. Text is parsed whole or not at all: "3000000000"
    // has no int reading and "1.5" no integer one. Only a 32-bit integer, a bool or the words true
    // and false read as a bool.
    const Case cases[] = {
        {std::int32_t{7}, 7, 7, 7.f, 7.0, true, "7"},
        {std::int32_t{0}, 0, 0, 0.f, 0.0, false, "0"},
        {std::int64_t{0x1'0000'0005}, 5, 0x1'0000'0005, 4294967301.f, 4294967301.0, std::nullopt, "4294967301"},
        {std::int64_t{-1}, -1, -1, -1.f, -1.0, std::nullopt, "-1"},
        {-2.9f, -2, -2, -2.9f, static_cast<double>(-2.9f), std::nullopt, "-2.9"},
        {2.9, 2, 2, 2.9f, 2.9, std::nullopt, "2.9"},
        {1e10, std::numeric_limits<std::int32_t>::max(), 10000000000, 1e10f, 1e10, std::nullopt, "10000000000"},
        {-1e300, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min(), -INFINITY, -1e300,
         std::nullopt, "-1E+300"},
        {nanF, 0, 0, std::nullopt, std::nullopt, std::nullopt, "NaN"},
        {std::string(" -42 "), -42, -42, -42.f, -42.0, std::nullopt, " -42 "},
        {std::string("+3"), 3, 3, 3.f, 3.0, std::nullopt, "+3"},
        {std::string("1.5"), std::nullopt, std::nullopt, 1.5f, 1.5, std::nullopt, "1.5"},
        {std::string("1,5"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "1,5"},
        {std::string("-2e3"), std::nullopt, std::nullopt, -2000.f, -2000.0, std::nullopt, "-2e3"},
        {std::string("1,000"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "1,000"},
        {std::string("3000000000"), std::nullopt, 3000000000, 3e9f, 3e9, std::nullopt, "3000000000"},
        {std::string(" TRUE "), std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, " TRUE "},
        {std::string("False"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, "False"},
        {std::string("yes"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "yes"},
        {true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, "True"},
        {std::monostate{}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new provider for each case, so no value from an earlier case can answer.
        LocalDefaultsProvider provider;
        provider.SetDefaults({{"k", c.stored}});
        // The label is the expected text, and "none" stands for the case that holds no value.
        const std::string label = c.asText.value_or("none");
        EXPECT_EQ(provider.TryGetInt("k"), c.asInt) << label;
        EXPECT_EQ(provider.TryGetLong("k"), c.asLong) << label;
        // NaN is unequal to itself, so the comparison in the other branch would fail for it. The
        // index test runs first because std::get throws when another alternative is held.
        if (c.stored.index() == 4 && std::isnan(std::get<float>(c.stored))) {
            EXPECT_TRUE(std::isnan(*provider.TryGetFloat("k"))) << label;
            EXPECT_TRUE(std::isnan(*provider.TryGetDouble("k"))) << label;
        } else {
            // Expected values are rounded like the results: 4294967301 is not a float, and both
            // sides become 4294967296.
            EXPECT_EQ(provider.TryGetFloat("k"), c.asFloat) << label;
            EXPECT_EQ(provider.TryGetDouble("k"), c.asDouble) << label;
        }
        EXPECT_EQ(provider.TryGetBool("k"), c.asBool) << label;
        EXPECT_EQ(provider.TryGetString("k"), c.asText) << label;
        // A key that was not set gives no value, whatever the case stored under the other key.
        EXPECT_FALSE(provider.TryGetInt("missing").has_value());
        EXPECT_FALSE(provider.TryGetString("missing").has_value());
    }
}

TEST_F(RemoteConfigTest, DefaultsAnswerUntilAProviderIsSet) {
    EXPECT_TRUE(RemoteConfig::IsActivated());
    // The stored kinds differ on purpose from the types read below: text is read as numbers and an
    // integer as a bool.
    RemoteConfig::SetDefaults({{"n", std::string("42")}, {"b", std::int32_t{1}}, {"f", std::string("1.5")}});
    EXPECT_EQ(RemoteConfig::GetInt("n", 7), 42);
    EXPECT_EQ(RemoteConfig::GetInt("m", 7), 7);
    EXPECT_EQ(RemoteConfig::GetString("n"), "42");
    EXPECT_EQ(RemoteConfig::GetString("m", "fallback"), "fallback");
    EXPECT_TRUE(RemoteConfig::GetBool("b", false));
    EXPECT_EQ(RemoteConfig::GetFloat("f"), 1.5f);
    EXPECT_EQ(RemoteConfig::GetDouble("n"), 42.0);
    // "1.5" has no integer reading, so the fallback comes back just as for a missing key.
    EXPECT_EQ(RemoteConfig::GetLong("f", -1), -1);
    // Sorted by key, not in the order n, b, f in which they were given.
    EXPECT_EQ(RemoteConfig::Keys(), (std::vector<std::string>{"b", "f", "n"}));
    EXPECT_EQ(RemoteConfig::Provider().Name(), "local");

    RemoteConfig::SetDefaults({{"b", std::string("yes")}});
    // The key exists but "yes" is not a bool, so the result follows the fallback in both calls.
    EXPECT_FALSE(RemoteConfig::GetBool("b", false));
    EXPECT_TRUE(RemoteConfig::GetBool("b", true));
}

TEST_F(RemoteConfigTest, EveryProviderReceivesTheMergedDefaults) {
    RemoteConfig::SetDefaults({{"a", std::int32_t{1}}, {"shared", std::string("old")}});
    RemoteConfig::SetDefaults({{"shared", std::string("new")}});
    auto remote = std::make_shared<ScriptedProvider>();
    RemoteConfig::SetProvider(remote);
    // The provider was set after both calls and still gets one merged set, in which the later
    // "shared" has replaced the earlier one.
    EXPECT_EQ(remote->received, (RemoteConfigDefaults{{"a", std::int32_t{1}}, {"shared", std::string("new")}}));

    RemoteConfig::SetDefaults({{"c", true}});
    // The new default is added to the two known ones, and the whole set is handed over again.
    EXPECT_EQ(remote->received.size(), 3u);
    EXPECT_EQ(RemoteConfig::GetString("a"), "remote");
    EXPECT_EQ(RemoteConfig::Keys(), std::vector<std::string>{"remote"});

    // Null switches back to the local provider, which also knows the default added while the
    // remote one was in use.
    RemoteConfig::SetProvider(nullptr);
    EXPECT_TRUE(RemoteConfig::GetBool("c"));
    EXPECT_EQ(RemoteConfig::GetString("shared"), "new");

    // A provider set before any default gets none handed over.
    RemoteConfig::ResetStatics();
    auto early = std::make_shared<ScriptedProvider>();
    RemoteConfig::SetProvider(early);
    // The method is not called at all, as opposed to being called with an empty set.
    EXPECT_EQ(early->defaultsCalls, 0);
    EXPECT_EQ(RemoteConfig::Keys(), std::vector<std::string>{"remote"});
}

TEST_F(RemoteConfigTest, OnActivatedOnlyAfterASuccessfulFetch) {
    auto remote = std::make_shared<ScriptedProvider>();
    RemoteConfig::SetProvider(remote);
    int activated = 0;
    RemoteConfig::OnActivated().Add([&] { ++activated; });

    engine::Task<bool> declined = RemoteConfig::FetchAndActivateAsync();
    // Completing with false is a finished fetch that activated nothing: the task ends normally and
    // the event stays silent.
    remote->fetch->SetResult(false);
    Frame();
    ASSERT_TRUE(declined.IsCompleted());
    EXPECT_FALSE(declined.Result());
    EXPECT_EQ(activated, 0);

    // Starts a new fetch with its own source; the counter must not move until that one is
    // completed.
    engine::Task<bool> accepted = RemoteConfig::FetchAndActivateAsync();
    Frame();
    EXPECT_EQ(activated, 0) << "nothing before the fetch completes";
    remote->fetch->SetResult(true);
    Frame();
    EXPECT_TRUE(accepted.Result());
    EXPECT_EQ(activated, 1);

    engine::Task<bool> failed = RemoteConfig::FetchAndActivateAsync();
    // The provider's exception ends up in the caller's task, and the count stays at the one
    // earlier success.
    remote->fetch->SetException(std::make_exception_ptr(std::runtime_error("offline")));
    Frame();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(activated, 1);
}

TEST_F(RemoteConfigTest, TheLocalFetchActivatesAtOnce) {
    int activated = 0;
    RemoteConfig::OnActivated().Add([&] { ++activated; });
    engine::Task<bool> fetch = RemoteConfig::FetchAndActivateAsync();
    // Checked without running a frame, so the local fetch has to finish within the call.
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(fetch.Result());
    EXPECT_EQ(activated, 1);
}

TEST_F(RemoteConfigTest, ResetForgetsProviderDefaultsAndSubscribers) {
    RemoteConfig::SetDefaults({{"a", std::int32_t{1}}});
    RemoteConfig::SetProvider(std::make_shared<ScriptedProvider>());
    int activated = 0;
    RemoteConfig::OnActivated().Add([&] { ++activated; });
    RemoteConfig::ResetStatics();
    EXPECT_EQ(RemoteConfig::Provider().Name(), "local");
    EXPECT_TRUE(RemoteConfig::Keys().empty());
    EXPECT_TRUE(RemoteConfig::IsActivated());
    (void)RemoteConfig::FetchAndActivateAsync();
    // The fetch above went to the local provider, which raises the event at once, so a count of
    // zero shows that the subscriber is gone.
    EXPECT_EQ(activated, 0);
}

}  // namespace

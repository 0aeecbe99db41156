/*
 * Loads the process-wide device identifiers through a provider the test supplies, or through the
 * default one, and reads them back with the static getters. The fixture points the data folder at
 * a temporary one and counts the loaded event, so a test sees both what was cached and how often
 * listeners were told. The last test checks the tracking permission status on its own, without the
 * fixture.
 */
#include "framework/platform/DeviceId.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "framework/platform/Att.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using halvicorn::DeviceId;
using halvicorn::DeviceIds;

// A provider whose answer the test chooses.
class ScriptedIdProvider final : public halvicorn::IDeviceIdProvider {
public:
    explicit ScriptedIdProvider(std::function<engine::Task<std::optional<DeviceIds>>()> fetch)
        : fetch_(std::move(fetch)) {}
    engine::Task<std::optional<DeviceIds>> FetchAsync() override { return fetch_(); }

private:
    std::function<engine::Task<std::optional<DeviceIds>>()> fetch_;
};

engine::Task<std::optional<DeviceIds>> Answer(std::optional<DeviceIds> ids) { co_return ids; }

// The co_return is never reached, but it makes this a coroutine, so the exception is stored in the
// returned task instead of escaping to the caller. The "throws" case below covers the other path,
// where the call itself throws.
engine::Task<std::optional<DeviceIds>> Fault() {
    throw std::runtime_error("no identifiers");
    co_return std::nullopt;
}

class DeviceIdTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::DataPaths::SetDataFolder(folder.Path());
        DeviceId::OnLoaded().Add([this] { ++loaded; });
    }
    // One frame is enough for the load to finish. The load must not fault even when the provider
    // does. A failed ASSERT here returns from this helper only, and the calling test goes on.
    void Load(std::function<engine::Task<std::optional<DeviceIds>>()> fetch) {
        engine::Task<void> load = DeviceId::LoadAsync(std::make_shared<ScriptedIdProvider>(std::move(fetch)));
        Frame();
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_FALSE(load.IsFaulted());
    }

    testing_support::TempFolder folder;
    engine::LogCapture log;
    int loaded = 0;
};

TEST_F(DeviceIdTest, EmptyAndNotLoadedBeforeAnyLoad) {
    EXPECT_FALSE(DeviceId::IsLoaded());
    EXPECT_EQ(DeviceId::Ostrel(), "");
    EXPECT_EQ(DeviceId::Ids(), DeviceIds::Empty());
    EXPECT_FALSE(DeviceId::Ids().Gaid.has_value());
}

TEST_F(DeviceIdTest, ALoadCachesTheAnswer) {
    Load([] { return Answer(DeviceIds{.OstrelDeviceId = "dev", .Gaid = "ad", .Asid = "set"}); });
    EXPECT_TRUE(DeviceId::IsLoaded());
    EXPECT_EQ(DeviceId::Ostrel(), "dev");
    EXPECT_EQ(DeviceId::Gaid(), "ad");
    EXPECT_EQ(DeviceId::Idfa(), "") << "unknown identifiers read as empty";
    EXPECT_EQ(DeviceId::Idfv(), "");
    EXPECT_EQ(DeviceId::Asid(), "set");
    EXPECT_EQ(loaded, 1);
}

TEST_F(DeviceIdTest, NoAnswerOrAFailureLoadsTheEmptyRecord) {
    struct Case {
        const char* name;
        std::function<engine::Task<std::optional<DeviceIds>>()> fetch;
        // Expected number of failure messages in the log: an absent answer is a normal result and
        // logs nothing.
        int errors;
    };
    const Case cases[] = {
        {"none", [] { return Answer(std::nullopt); }, 0},
        {"faulted task", [] { return Fault(); }, 1},
        {"throws", []() -> engine::Task<std::optional<DeviceIds>> { throw std::runtime_error("no identifiers"); }, 1},
    };
    for (const Case& c : cases) {
        // Caching "old" first makes the empty record below prove a replacement rather than the
        // initial state. The log and the counter are cleared after it, so they cover the second
        // load only.
        Load([] { return Answer(DeviceIds{.OstrelDeviceId = "old"}); });
        log.Clear();
        loaded = 0;
        Load(c.fetch);
        EXPECT_EQ(DeviceId::Ids(), DeviceIds::Empty()) << c.name;
        EXPECT_TRUE(DeviceId::IsLoaded()) << c.name;
        EXPECT_EQ(loaded, 1) << c.name;
        EXPECT_EQ(log.Count("[Halvicorn.Platform] DeviceId.LoadAsync failed: no identifiers"), c.errors) << c.name;
    }
}

TEST_F(DeviceIdTest, ThrowingSubscriberFaultsTheLoad) {
    DeviceId::OnLoaded().Add([] { throw std::runtime_error("listener"); });
    engine::Task<void> load =
        DeviceId::LoadAsync(std::make_shared<ScriptedIdProvider>([] { return Answer(std::nullopt); }));
    // No frame is run: the answer is ready at once, so the listener's exception is already in the
    // task. The load still counts as loaded.
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_TRUE(DeviceId::IsLoaded());
}

TEST_F(DeviceIdTest, TheDefaultProviderGivesTheDeviceIdentifierOnly) {
    engine::Task<void> load = DeviceId::LoadAsync();
    ASSERT_TRUE(load.IsCompleted());
    // regex_match must cover the whole string, so this demands exactly 32 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(DeviceId::Ostrel(), std::regex("[0-9a-f]{32}"))) << DeviceId::Ostrel();
    EXPECT_FALSE(DeviceId::Ids().Gaid.has_value());
    EXPECT_FALSE(DeviceId::Ids().Idfa.has_value());
    EXPECT_FALSE(DeviceId::Ids().Idfv.has_value());
    EXPECT_FALSE(DeviceId::Ids().Asid.has_value());
}

TEST(Att, AlwaysNotApplicableWithoutAPrompt) {
    EXPECT_EQ(halvicorn::Att::Status(), halvicorn::AttStatus::NotApplicable);
    EXPECT_FALSE(halvicorn::Att::IsAuthorized());
    engine::Task<halvicorn::AttStatus> request = halvicorn::Att::RequestAsync();
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.Result(), halvicorn::AttStatus::NotApplicable);
}

}  // namespace

/*
 * Runs the boot step that keeps asking for the server time until it gets one, against a backend
 * that fails, stops and comes back. The step works in batches of five attempts, logs a warning and
 * its cause after each failed batch, waits and starts again. WarningClock listens to the log and
 * notes the time and request count at each warning, from which the tests work out batch size and
 * pause.
 */
#include "online/boot/ServerTimeBootStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/boot/BootStepRegistry.h"
#include "online/ServerClock.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

// Compared with the whole log message, so any change to the step's wording stops the warnings from
// being counted.
constexpr const char* Warning = "[ServerTime] Failed to reach /v1/time after 5 attempts. Retrying before game entry.";

// Notes when each warning was logged, in real seconds, and how many requests the backend had seen.
class WarningClock final : public engine::ILogSink {
public:
    // Registers itself with the global log and leaves it in the destructor. It keeps a reference
    // to the backend, which therefore has to outlive it.
    explicit WarningClock(const platform::LocalBackend& backend) : backend_(backend) { engine::Log::AddSink(this); }
    ~WarningClock() override { engine::Log::RemoveSink(this); }
    void Write(const engine::LogEntry& entry) override {
        if (entry.message.starts_with(CausePrefix)) causes.push_back(entry.message.substr(CausePrefix.size()));
        if (entry.message != Warning) return;
        times.push_back(engine::Time::RealtimeSinceStartup());
        // Notes -1 while the backend is stopped, when it is not asked for a count.
        requests.push_back(backend_.Running() ? backend_.RequestCount("/v1/time") : -1);
    }
    static constexpr std::string_view CausePrefix = "[ServerTime] Last failure: ";
    std::vector<double> times;
    std::vector<int> requests;
    std::vector<std::string> causes;  // of the line after each warning

private:
    const platform::LocalBackend& backend_;
};

class ServerTimeBootStepTest : public testing_support::TimeBackendTest {};

TEST_F(ServerTimeBootStepTest, StartsFirstInTheBackgroundAndIsAwaitedBeforeThePlayerStep) {
    const auto& declarations = halvicorn::BootStepRegistry::Global().Declarations();
    const auto it = std::find_if(declarations.begin(), declarations.end(),
                                 [](const auto& d) { return d.fullName == "quorbit::ServerTimeBootStep"; });
    ASSERT_NE(it, declarations.end());
    // Started at -9000 but awaited only at 38: the steps in between can run while the request is
    // under way.
    EXPECT_EQ(it->attribute.Order, -9000);
    EXPECT_EQ(it->attribute.AwaitOrder, 38);
    EXPECT_FALSE(it->attribute.StopOnFailure);
}

TEST_F(ServerTimeBootStepTest, WarnsAfterEveryFailedBatchAndContinuesOnceTheBackendAnswers) {
    WarningClock warnings(backend);
    backend.SetFailure("/v1/time", 503);
    ServerTimeBootStep step;
    auto run = step.RunAsync();

    ASSERT_TRUE(RunUntil([&] { return warnings.times.size() == 2; }, 30));
    // Five requests per batch, counted from the start: 5 at the first warning, 10 at the second.
    EXPECT_EQ(warnings.requests, (std::vector<int>{5, 10}));
    const std::string address = backend.BaseUrl() + "/v1/time";
    EXPECT_EQ(warnings.causes, (std::vector<std::string>{address + ": HTTP 503", address + ": HTTP 503"}));
    // The next batch starts 3 s after the warning; five failed answers take a few frames more.
    EXPECT_GE(warnings.times[1] - warnings.times[0], 3.0);
    EXPECT_LT(warnings.times[1] - warnings.times[0], 4.0);

    backend.Stop();
    ASSERT_TRUE(RunUntil([&] { return warnings.times.size() == 4; }, 30));
    // Four failed batches, two with HTTP 503 and two with no connection, and the step is still
    // trying.
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_FALSE(ServerClock::IsSynchronized());
    ASSERT_EQ(warnings.causes.size(), 4u);
    EXPECT_EQ(warnings.causes[3].rfind(address + ": Failed to connect", 0), 0u) << warnings.causes[3];

    backend.ClearScript();
    ASSERT_TRUE(backend.Start());
    // Ten minutes off the usual time, so that the final check can only pass with the answer given
    // after the restart.
    serverTime = ServerNow + 600;
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 30));
    EXPECT_FALSE(run.IsFaulted());
    // No fifth warning: the batch that reaches the restarted backend succeeds.
    EXPECT_EQ(warnings.times.size(), 4u);
    std::int64_t seconds = 0;
    ASSERT_TRUE(ServerClock::TryGetUnixSeconds(seconds));
    EXPECT_EQ(seconds, ServerNow + 600);
}

}  // namespace
}  // namespace quorbit

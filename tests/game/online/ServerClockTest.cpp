/*
 * Checks how the clock learns the time from a local backend or an account session, and how it then
 * counts on from that answer. A test scripts the backend, starts a synchronisation and pumps
 * frames with RunUntil until the task completes. After a good answer the clock follows elapsed
 * real time, so later moves of the device clock do not matter. Before one, readers get a failure
 * and a reset output value. Attempts, shared calls and retries are told apart by the number of
 * requests the backend has counted.
 */
#include "online/ServerClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "online/PublisherBackend.h"
#include "online/ServerGameClockAdapter.h"
#include "online/ServerTimeAnswer.h"
#include "support/ChunkedAnswerServer.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

class ServerClockTest : public testing_support::TimeBackendTest {
protected:
    // Starts a synchronisation and pumps frames until it ends, since the answer can only arrive
    // while the loop runs. Returns whether the clock was set.
    static bool Synchronize(int attempts) {
        auto task = ServerClock::SynchronizeAsync(attempts);
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // For use once the clock is synchronised: a failed read fails the test and does not just
    // return a wrong number.
    static std::int64_t Now() {
        std::int64_t seconds = -1;
        EXPECT_TRUE(ServerClock::TryGetUnixSeconds(seconds));
        return seconds;
    }
};

TEST_F(ServerClockTest, SynchronisedTimeFollowsRealTimeAndNotTheDeviceClock) {
    std::int64_t seconds = -1;
    EXPECT_FALSE(ServerClock::TryGetUnixSeconds(seconds));
    // The -1 it started with is overwritten: a failed read sets the output to 0 and does not leave
    // the old value.
    EXPECT_EQ(seconds, 0);
    EXPECT_FALSE(ServerGameClockAdapter::Instance().IsTrusted());
    EXPECT_FALSE(ServerGameClockAdapter::Instance().TryGetUtcNow());

    engine::WallClock::SetUtcNow(ServerNow - 86400.0 * 30);  // the device is a month behind
    // The device clock is used to judge the answer, and thirty days of difference still passes.
    ASSERT_TRUE(Synchronize(1));
    EXPECT_EQ(Now(), ServerNow);

    Seconds(90.5);
    engine::WallClock::SetUtcNow(ServerNow + 86400.0 * 365);  // the player moves the device clock
    // 90.5 s have passed and the fraction is dropped, which gives 90. The year added to the device
    // clock has no effect.
    EXPECT_EQ(Now(), ServerNow + 90);
    EXPECT_TRUE(ServerGameClockAdapter::Instance().IsTrusted());
    const auto utcNow = ServerGameClockAdapter::Instance().TryGetUtcNow();
    ASSERT_TRUE(utcNow);
    // To the frame: the time is anchored when the answer arrives, a frame or two before the task completes.
    EXPECT_NEAR(std::chrono::duration<double>(*utcNow - halvicorn::UtcTime{std::chrono::seconds(ServerNow)}).count(),
                90.5, 0.05);

    // Once synchronised, the clock answers at once without asking the backend again.
    const int requests = backend.RequestCount("/v1/time");
    auto again = ServerClock::SynchronizeAsync(5);
    // Completed on return, with no frame pumped in between.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(backend.RequestCount("/v1/time"), requests);
}

TEST_F(ServerClockTest, InsaneServerTimesAreRefusedAndTheNextSaneAnswerIsTrusted) {
    engine::LogCapture log;
    // One value for each way to be refused: negative, zero, milliseconds in place of seconds, and
    // one second beyond either edge of the allowed distance from the device clock.
    for (const std::int64_t insane : {std::int64_t{-1}, std::int64_t{0}, ServerNow * 1000,
                                      ServerNow + ServerTimeAnswer::MaximumDeviceSkewSeconds + 1,
                                      ServerNow - ServerTimeAnswer::MaximumDeviceSkewSeconds - 1}) {
        SCOPED_TRACE(insane);
        serverTime = insane;
        EXPECT_FALSE(Synchronize(1));
        std::int64_t seconds = -1;
        EXPECT_FALSE(ServerClock::TryGetUnixSeconds(seconds));
        EXPECT_EQ(seconds, 0);
    }
    // Each refused answer logs one warning, and each of the five rounds made a single attempt.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 5u);
    EXPECT_TRUE(log.Contains("[ServerTime] Refused the server time: unixSeconds -1 is negative"));

    // Exactly on the edge is still accepted, and the five refusals before it do not keep the clock
    // from being set.
    serverTime = ServerNow + ServerTimeAnswer::MaximumDeviceSkewSeconds;
    ASSERT_TRUE(Synchronize(1));
    EXPECT_EQ(Now(), ServerNow + ServerTimeAnswer::MaximumDeviceSkewSeconds);
}

TEST_F(ServerClockTest, TheDailyKeyIsTheTrustedDayAndItsAbsenceRequestsTheTime) {
    // Starts as a plausible key, to show that a failed call empties it: a caller that ignores the
    // result cannot go on with an old day.
    std::string key = "20251224";
    EXPECT_FALSE(ServerClock::TryGetDailyKey(key, 0));
    EXPECT_EQ(key, "");
    // The request runs in the background: one attempt synchronises the clock.
    ASSERT_TRUE(RunUntil([] { return ServerClock::IsSynchronized(); }));
    EXPECT_EQ(backend.RequestCount("/v1/time"), 1);

    // The server's 22:00 UTC is still the day before when days start at 23:00.
    EXPECT_TRUE(ServerClock::TryGetDailyKey(key, 0));
    EXPECT_EQ(key, "20251225");
    // The second argument is the UTC hour at which a day starts. At 22:00 the day that began at
    // 23:00 on the 24th is still running.
    EXPECT_TRUE(ServerClock::TryGetDailyKey(key, 23));
    EXPECT_EQ(key, "20251224");
}

TEST_F(ServerClockTest, AFailedAttemptNamesItsAddressAndCause) {
    EXPECT_EQ(ServerClock::LastFailure(), "");
    const std::string address = backend.BaseUrl() + "/v1/time";

    backend.SetFailure("/v1/time", 503);
    EXPECT_FALSE(Synchronize(1));
    EXPECT_EQ(ServerClock::LastFailure(), address + ": HTTP 503");

    // Credentials in the configured address stay out of the log.
    PublisherBackend::SetBaseUrl("http://quorbit:secret@" + backend.BaseUrl().substr(7));
    EXPECT_FALSE(Synchronize(1));
    EXPECT_EQ(ServerClock::LastFailure(), address + ": HTTP 503");
    PublisherBackend::SetBaseUrl(backend.BaseUrl());

    // Removes the scripted 503, so that the endpoint answers with serverTime again and the refusal
    // comes from the value itself.
    backend.ClearScript();
    serverTime = -1;
    EXPECT_FALSE(Synchronize(1));
    EXPECT_EQ(ServerClock::LastFailure(), address + ": unixSeconds -1 is negative");

    backend.Stop();
    EXPECT_FALSE(Synchronize(1));
    // rfind with position 0 tests for a prefix. Only the start is compared, because the message
    // goes on with further connection details.
    EXPECT_EQ(ServerClock::LastFailure().rfind(address + ": Failed to connect to 127.0.0.1", 0), 0u)
        << ServerClock::LastFailure();
}

TEST_F(ServerClockTest, ATimeAnswerLongerThanItsLimitIsAFailedAttempt) {
    // A sane time, padded to a length any other request would accept.
    testing_support::ChunkedAnswerServer padded(
        {.chunk = R"({"unixSeconds":1766700000,"pad":")" + std::string(ServerClock::MaximumAnswerBytes, ' ') + R"("})",
         .count = 1});
    PublisherBackend::SetBaseUrl(padded.BaseUrl());
    // The padding alone is as long as the limit, so the JSON around it takes the answer over. The
    // time in it is valid, which leaves the length as the only reason to fail.
    EXPECT_FALSE(Synchronize(1));
    EXPECT_FALSE(ServerClock::IsSynchronized());
    EXPECT_EQ(ServerClock::LastFailure(), padded.BaseUrl() + "/v1/time: the answer is longer than " +
                                              std::to_string(ServerClock::MaximumAnswerBytes) + " bytes");
}

TEST_F(ServerClockTest, ConcurrentCallersShareOneSynchronisationAndItsAttempts) {
    backend.SetFailure("/v1/time", 503);
    auto first = ServerClock::SynchronizeAsync(3);
    auto second = ServerClock::SynchronizeAsync(5);
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.Result());
    // The second caller joins the running synchronisation and its own count of 5 is ignored: 3
    // requests, neither 5 nor 8.
    EXPECT_EQ(backend.RequestCount("/v1/time"), 3);

    // A finished synchronisation is not joined: the next caller starts its own, of at least one attempt.
    EXPECT_FALSE(Synchronize(0));
    EXPECT_EQ(backend.RequestCount("/v1/time"), 4);

    // The backend recovers while the first attempt is in flight: the second attempt succeeds, and a
    // caller that joined meanwhile learns the time too.
    backend.SetDelay("/v1/time", 0.2);
    auto late = ServerClock::SynchronizeAsync(2);
    // Waits until the fifth request has reached the backend, so that the script is cleared only
    // after this attempt is bound to fail. The 0.2 s delay keeps it in flight long enough for the
    // next caller to join.
    ASSERT_TRUE(RunUntil([&] { return backend.RequestCount("/v1/time") == 5; }));
    backend.ClearScript();
    auto joining = ServerClock::SynchronizeAsync(1);
    ASSERT_TRUE(RunUntil([&] { return late.IsCompleted() && joining.IsCompleted(); }));
    EXPECT_TRUE(late.Result());
    EXPECT_TRUE(joining.Result());
    // 4 before, one failed attempt and one good one. The joining caller asked for a single attempt
    // but gets the result of the second, without a request of its own.
    EXPECT_EQ(backend.RequestCount("/v1/time"), 6);
    EXPECT_EQ(Now(), ServerNow);
}

// Stands in for the account session until the account backend exists.
class FakeAccountSession final : public IAccountSessionTimeSource {
public:
    bool usable = true;
    // Empty until the first check, then replaced by a fresh source on every check, because a
    // source can be completed only once. A test sets the result through it to decide when and how
    // the session answers.
    std::optional<engine::TaskCompletionSource<std::optional<std::int64_t>>> pending;
    int checks = 0;

    bool IsUsable() const override { return usable; }
    engine::Task<std::optional<std::int64_t>> CheckSessionAsync() override {
        ++checks;
        pending.emplace();
        return pending->GetTask();
    }
};

TEST_F(ServerClockTest, AUsableAccountSessionSuppliesTheTimeInsteadOfTheEndpoint) {
    auto session = std::make_shared<FakeAccountSession>();
    ServerClock::SetAccountSessionTimeSource(session);

    auto refused = ServerClock::SynchronizeAsync(5);
    // Relies on SynchronizeAsync having called CheckSessionAsync before it returned; otherwise
    // pending would still be empty here. The session's time passes through the same checks as the
    // endpoint's, so -5 is refused.
    session->pending->SetResult(-5);
    ASSERT_TRUE(RunUntil([&] { return refused.IsCompleted(); }));
    EXPECT_FALSE(refused.Result());

    auto failed = ServerClock::SynchronizeAsync(5);
    session->pending->SetResult(std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return failed.IsCompleted(); }));
    EXPECT_FALSE(failed.Result());

    auto accepted = ServerClock::SynchronizeAsync(5);
    session->pending->SetResult(ServerNow + 7);
    ASSERT_TRUE(RunUntil([&] { return accepted.IsCompleted(); }));
    EXPECT_TRUE(accepted.Result());
    EXPECT_EQ(Now(), ServerNow + 7);
    // Three synchronisations with 5 attempts each make three checks: a session is asked once per
    // call. Its failures do not fall back to the endpoint either, as the request count of 0 shows.
    EXPECT_EQ(session->checks, 3);
    EXPECT_EQ(backend.RequestCount("/v1/time"), 0);
}

TEST_F(ServerClockTest, AnUnusableAccountSessionLeavesTheTimeEndpoint) {
    auto session = std::make_shared<FakeAccountSession>();
    session->usable = false;
    ServerClock::SetAccountSessionTimeSource(session);
    ASSERT_TRUE(Synchronize(1));
    // An unusable session is not even asked.
    EXPECT_EQ(session->checks, 0);
    EXPECT_EQ(backend.RequestCount("/v1/time"), 1);
}

}  // namespace
}  // namespace quorbit

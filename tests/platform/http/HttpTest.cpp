#include "platform/http/Http.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/MainThread.h"
#include "platform/backend/LocalBackend.h"
#include "support/ChunkedAnswerServer.h"
#include "support/EngineTest.h"

namespace {

using platform::Http;
using platform::HttpErrorKind;
using platform::HttpResponse;
using testing_support::ChunkedAnswer;
using testing_support::ChunkedAnswerServer;

class HttpTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(backend.Start());
    }

    // Runs frames until the answer arrives; the loop paces while the transfer is in flight.
    std::optional<HttpResponse> Run(const platform::HttpRequest& request) {
        std::optional<HttpResponse> answer;
        Http::Send(request, [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = r;
        });
        engine::FrameLoop().RunUntil([&] { return answer.has_value(); }, request.timeoutSeconds + 5);
        return answer;
    }
    std::optional<HttpResponse> Get(const std::string& path, double timeout = 5) {
        return Run({.url = backend.BaseUrl() + path, .timeoutSeconds = timeout});
    }

    platform::LocalBackend backend{{.clock = [] { return std::int64_t{1766700000}; }}};
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpTest, TimeEndpointAnswersWithTheServerClock) {
    const auto answer = Get("/v1/time");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Succeeded());
    EXPECT_EQ(nlohmann::json::parse(answer->body).at("unixSeconds").get<std::int64_t>(), 1766700000);
    EXPECT_EQ(answer->Header("content-type"), "application/json");
    EXPECT_EQ(engine::MainThread::OutsideWorkInFlight(), 0);
}

TEST_F(HttpTest, FailuresAreReportedByKind) {
    backend.SetFailure("/v1/time", 503);
    auto answer = Get("/v1/time");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_FALSE(answer->Succeeded());

    backend.ClearScript();
    backend.SetDelay("/v1/time", 1.0);
    answer = Get("/v1/time", 0.2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpErrorKind::Timeout);

    backend.Stop();
    answer = Get("/v1/time");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpErrorKind::Connection);
}

TEST_F(HttpTest, SendAsyncCompletesWithTheAnswerOrTheFailure) {
    auto answered = Http::SendAsync({.url = backend.BaseUrl() + "/v1/time"});
    ASSERT_TRUE(engine::FrameLoop().RunUntil([&] { return answered.IsCompleted(); }, 5));
    EXPECT_EQ(answered.Result().status, 200);

    backend.Stop();
    auto refused = Http::SendAsync({.url = backend.BaseUrl() + "/v1/time"});
    ASSERT_TRUE(engine::FrameLoop().RunUntil([&] { return refused.IsCompleted(); }, 5));
    EXPECT_EQ(refused.Result().error, HttpErrorKind::Connection);
}

TEST_F(HttpTest, CancelledRequestCallsBackOnceWithCanceled) {
    backend.SetDelay("/v1/time", 0.5);
    int calls = 0;
    HttpResponse last;
    const auto id = Http::Send({.url = backend.BaseUrl() + "/v1/time"}, [&](const HttpResponse& r) {
        ++calls;
        last = r;
    });
    Http::Cancel(id);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last.error, HttpErrorKind::Canceled);
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpTest, AnAnswerEndsWithinItsBodyLimitAndTimeOut) {
    struct Case {
        const char* name;
        ChunkedAnswer answer;
        double timeoutSeconds;
        std::size_t maxBodyBytes;
        HttpErrorKind error;
    };
    const Case cases[] = {
        {"an endless answer", {.chunk = std::string(16 * 1024, 'x')}, 5, 64 * 1024, HttpErrorKind::TooLarge},
        {"an endless trickle", {.chunk = "x", .intervalSeconds = 0.02}, 0.5, 64 * 1024, HttpErrorKind::Timeout},
        {"an answer at its limit", {.chunk = std::string(1000, 'x'), .count = 4}, 5, 4000, HttpErrorKind::None},
        {"an answer past its limit", {.chunk = std::string(1000, 'x'), .count = 4}, 5, 3999, HttpErrorKind::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkedAnswerServer server(c.answer);
        const auto answer =
            Run({.url = server.BaseUrl(), .timeoutSeconds = c.timeoutSeconds, .maxBodyBytes = c.maxBodyBytes});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error, c.error);
        if (c.error == HttpErrorKind::TooLarge) {
            EXPECT_EQ(answer->errorMessage, "the answer is longer than " + std::to_string(c.maxBodyBytes) + " bytes");
        }
        EXPECT_EQ(answer->Succeeded(), c.error == HttpErrorKind::None);
        EXPECT_LE(answer->body.size(), c.maxBodyBytes);
    }
}

}  // namespace

/*
 * Obtains the server's time once, from the account session check or the time endpoint, and pairs
 * it with the engine's real time at that moment. Either path ends in the same anchoring helper,
 * which alone marks the clock synchronised. Reads then add the real time elapsed since the anchor,
 * so they need no further request. One shared task serves callers that reach the endpoint path
 * while it runs, and failures leave only a text behind.
 */
#include "online/ServerClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Forget.h"
#include "engine/async/SharedTask.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "framework/idle/DailyPeriod.h"
#include "online/PublisherBackend.h"
#include "online/ServerGameClockAdapter.h"
#include "online/ServerTimeAnswer.h"
#include "platform/http/Http.h"
#include "platform/http/UrlForLogs.h"

namespace quorbit {
namespace {

// A reset replaces the whole struct, so the anchor, the shared task, the session source and the
// failure text go together.
struct State {
    bool synchronized = false;
    std::int64_t anchorUnixSeconds = 0;
    double anchorRealtime = 0;  // Time::RealtimeSinceStartup when the answer arrived
    // Stays set after it completes; the next unsynchronised caller on the endpoint path then
    // replaces it.
    std::optional<engine::SharedTask<bool>> running;
    std::shared_ptr<IAccountSessionTimeSource> accountSession;
    std::string lastFailure;
};

State& S() {
    static State state;
    return state;
}

// Trusts the time if it is sane; the refusal is logged, since it means a broken peer.
bool Anchor(const platform::Result<std::int64_t>& serverTime, const std::string& source) {
    // A refusal leaves the flag and anchor as they were and only records the cause.
    if (!serverTime) {
        engine::Log::Warning("[ServerTime] Refused the server time: " + serverTime.Message());
        S().lastFailure = source + ": " + serverTime.Message();
        return false;
    }
    S().synchronized = true;
    S().anchorUnixSeconds = serverTime.Value();
    // Taken together with the server's seconds, since later reads measure elapsed time from this
    // pair. Time spent in transit before this point is not added.
    S().anchorRealtime = engine::Time::RealtimeSinceStartup();
    return true;
}

// Attempts follow one another without a pause; a caller that wants spacing waits between its own
// calls.
engine::Task<bool> SynchronizeWithTimeEndpoint(int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string url = PublisherBackend::BaseUrl() + "/v1/time";
        // Named, not a temporary inside the co_await: GCC 12 mis-handles braced temporaries there.
        platform::HttpRequest request{.url = url,
                                      .timeoutSeconds = ServerClock::RequestTimeoutSeconds,
                                      .maxBodyBytes = ServerClock::MaximumAnswerBytes};
        const platform::HttpResponse response = co_await platform::Http::SendAsync(std::move(request));
        const std::string source = platform::UrlForLogs(url);
        // An answer that arrives but is refused uses up an attempt just like a failed request.
        if (response.Succeeded()) {
            if (Anchor(ServerTimeAnswer::Read(response.body, engine::WallClock::UtcNowSeconds()), source))
                co_return true;
        } else {
            // Without a transport error the server did answer, so its HTTP status is the cause to
            // report.
            S().lastFailure =
                source + ": " +
                (response.error == platform::HttpErrorKind::None ? "HTTP " + std::to_string(response.status)
                                                                 : response.errorMessage);
        }
    }
    co_return false;
}

// Takes the source by value: the coroutine's own reference keeps it alive across the await even if
// the installed source is replaced or reset meanwhile.
engine::Task<bool> SynchronizeWithAccountSession(std::shared_ptr<IAccountSessionTimeSource> source) {
    static const std::string Source = "the account session check";
    const std::optional<std::int64_t> serverTime = co_await source->CheckSessionAsync();
    if (!serverTime) {
        S().lastFailure = Source + ": no server time";
        co_return false;
    }
    co_return Anchor(ServerTimeAnswer::Check(*serverTime, engine::WallClock::UtcNowSeconds()), Source);
}

}  // namespace

engine::Task<bool> ServerClock::SynchronizeAsync(int attempts) {
    if (S().synchronized) co_return true;
    // A failed session check is returned as it is, with no fallback to the time endpoint in the
    // same call.
    if (S().accountSession && S().accountSession->IsUsable()) {
        const bool synchronized = co_await SynchronizeWithAccountSession(S().accountSession);
        co_return synchronized;
    }
    // A completed run found here did not leave the clock synchronised, so a new one starts. An
    // attempts value of 0 or less still makes one request.
    if (!S().running || S().running->IsCompleted())
        S().running = engine::SharedTask<bool>(SynchronizeWithTimeEndpoint(std::max(1, attempts)));
    // The copy keeps the shared synchronisation alive for this caller even if a reset drops it.
    const engine::SharedTask<bool> running = *S().running;
    co_await running;
    // Reads the state again instead of the shared result, so what counts is whether the clock is
    // synchronised now.
    co_return S().synchronized;
}

void ServerClock::RequestSynchronization() {
    if (!S().synchronized) engine::Forget(SynchronizeAsync(1));
}

bool ServerClock::IsSynchronized() { return S().synchronized; }

bool ServerClock::TryGetUtcNow(halvicorn::UtcTime& now) {
    now = halvicorn::UtcTime{};
    if (!S().synchronized) return false;
    // An anchor of 1000 s taken at real time 20 gives 1002.5 s when read at real time 22.5.
    const double elapsed = engine::Time::RealtimeSinceStartup() - S().anchorRealtime;
    now = halvicorn::UtcTime{std::chrono::seconds(S().anchorUnixSeconds)} +
          std::chrono::microseconds(std::llround(elapsed * 1e6));
    return true;
}

bool ServerClock::TryGetUnixSeconds(std::int64_t& seconds) {
    seconds = 0;
    halvicorn::UtcTime now;
    if (!TryGetUtcNow(now)) return false;
    // Drops the fraction, so 1002.5 s reads as 1002.
    seconds = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    return true;
}

bool ServerClock::TryGetDailyKey(std::string& key, int resetHourUtc) {
    const auto day = halvicorn::DailyPeriod(resetHourUtc).TryEvaluate(&ServerGameClockAdapter::Instance(), {});
    key = day ? day->currentKey : std::string();
    // The caller gets no key this time, but a later call can succeed once the background attempt
    // has finished.
    if (!day) RequestSynchronization();
    return day.has_value();
}

const std::string& ServerClock::LastFailure() { return S().lastFailure; }

void ServerClock::SetAccountSessionTimeSource(std::shared_ptr<IAccountSessionTimeSource> source) {
    S().accountSession = std::move(source);
}

void ServerClock::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &ServerClock::ResetStatics);

}  // namespace quorbit

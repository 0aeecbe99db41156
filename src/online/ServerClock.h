#pragma once
// The trusted server clock: the publisher backend's time, anchored once and then advanced by the
// engine's real time, so changing the device clock moves nothing. Until a synchronisation succeeds
// there is no trusted time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "framework/idle/UtcCalendar.h"
#include "online/IAccountSessionTimeSource.h"

namespace quorbit {

class ServerClock {
public:
    // Per request to the time endpoint, connection included.
    static constexpr double RequestTimeoutSeconds = 5;
    // The time endpoint answers one small JSON object; anything longer is a broken or hostile peer.
    static constexpr std::size_t MaximumAnswerBytes = 1024;

    // True at once when synchronised. Otherwise, while the account session source is usable, its
    // session check supplies the time; else one synchronisation against "/v1/time" of the publisher
    // backend with up to max(1, attempts) attempts, which callers arriving meanwhile join (whatever
    // attempts they ask). True when trusted time is known afterwards; never faults.
    static engine::Task<bool> SynchronizeAsync(int attempts);
    // Unless synchronised, starts SynchronizeAsync(1) in the background and returns at once.
    static void RequestSynchronization();
    static bool IsSynchronized();
    // The trusted current server time in Unix seconds; false with 0 before a synchronisation.
    static bool TryGetUnixSeconds(std::int64_t& seconds);
    // The trusted current server time (UTC); false with the Unix epoch before a synchronisation.
    static bool TryGetUtcNow(halvicorn::UtcTime& now);
    // The "yyyyMMdd" key of the trusted day starting at resetHourUtc:00 UTC (clamped to 0 … 23); before a
    // synchronisation false with an empty key, and a synchronisation is requested.
    static bool TryGetDailyKey(std::string& key, int resetHourUtc);
    // Where the last failed attempt asked and why it failed, as "<address>: <cause>" (the address
    // without anything that may be a secret); empty before the first failure.
    static const std::string& LastFailure();

    // Where the account session check will supply the time; none (the default) keeps the time endpoint.
    static void SetAccountSessionTimeSource(std::shared_ptr<IAccountSessionTimeSource> source);
    static void ResetStatics();
};

}  // namespace quorbit

#pragma once
// UTC wall clock: the system clock read once at start, then advanced by the frame
// loop's real time; tests set it.

#include <cstdint>

namespace engine {

class WallClock {
public:
    // Unix seconds (UTC), with fraction.
    static double UtcNowSeconds();
    static std::int64_t UtcNowUnix();
    // Pins "now" to the given Unix seconds at the current real time.
    static void SetUtcNow(double unixSeconds);
    // Offset of local time from UTC in seconds, used for local-time formatting.
    static std::int32_t LocalOffsetSeconds();
    static void SetLocalOffsetSeconds(std::int32_t offset);
    static void ResetStatics();
};

}  // namespace engine

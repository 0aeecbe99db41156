#pragma once
// Which server times the clock trusts. The device clock only screens out nonsense (zero, a
// wrapped value, milliseconds read as seconds): a device clock set wrong by days or years still
// synchronises, since the server clock is there to overrule it.

#include <cstdint>
#include <string_view>

#include "platform/Result.h"

namespace quorbit {

class ServerTimeAnswer {
public:
    // A server time farther than this from the device clock, either way, is refused (ten years).
    static constexpr std::int64_t MaximumDeviceSkewSeconds = 3653LL * 24 * 60 * 60;

    // The Unix seconds of a "/v1/time" body {"unixSeconds": N}, checked as Check does; an error
    // with the reason when the body is not a JSON object or N is not a 64-bit integer.
    static platform::Result<std::int64_t> Read(std::string_view body, double deviceUnixSeconds);
    // The time itself, or an error with the reason when it is negative or farther from the device
    // clock (Unix seconds) than MaximumDeviceSkewSeconds.
    static platform::Result<std::int64_t> Check(std::int64_t unixSeconds, double deviceUnixSeconds);
};

}  // namespace quorbit

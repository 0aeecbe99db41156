#pragma once
// Lengthening a timed buff.

#include <cstdint>

namespace halvicorn {

class BuffRules {
public:
    BuffRules() = delete;

    // The new end (Unix seconds) after adding durationSeconds: an active buff is lengthened
    // from its end, an expired one starts again from nowUnix. A negative duration adds
    // nothing; the end is held at the largest 64-bit value (never ends).
    static std::int64_t Extend(std::int64_t activeUntilUnix, std::int64_t nowUnix, std::int64_t durationSeconds);
};

}  // namespace halvicorn

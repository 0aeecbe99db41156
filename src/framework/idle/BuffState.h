#pragma once
// Whether a timed buff is active at a moment and for how long. Times are Unix seconds;
// the largest 64-bit value is an end that never comes.

#include <cstdint>

namespace halvicorn {

class BuffState {
public:
    // A permanent buff is always active with the largest remaining value; otherwise the
    // buff is active while nowUnix is before activeUntilUnix. Negative times count as 0.
    BuffState(bool permanent, std::int64_t activeUntilUnix, std::int64_t nowUnix);

    bool IsPermanent() const { return isPermanent_; }
    bool IsActive() const { return isActive_; }
    // Seconds until the end, 0 when over; the largest 64-bit value for a permanent buff or
    // an end that never comes.
    std::int64_t RemainingSeconds() const { return remainingSeconds_; }

private:
    bool isPermanent_;
    bool isActive_;
    std::int64_t remainingSeconds_;
};

}  // namespace halvicorn

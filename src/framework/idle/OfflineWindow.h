#pragma once
// The time a returning player was away and how much of it is credited. The default
// window is not eligible and credits nothing.

#include <algorithm>
#include <cstdint>

namespace halvicorn {

class OfflineWindow {
public:
    OfflineWindow() = default;
    // Negative durations become 0.
    OfflineWindow(bool eligible, std::int64_t elapsedSeconds, std::int64_t appliedSeconds, bool capped)
        : eligible_(eligible),
          elapsedSeconds_(std::max<std::int64_t>(0, elapsedSeconds)),
          appliedSeconds_(std::max<std::int64_t>(0, appliedSeconds)),
          capped_(capped) {}

    // Some time is credited.
    bool Eligible() const { return eligible_; }
    // Real seconds away.
    std::int64_t ElapsedSeconds() const { return elapsedSeconds_; }
    // Seconds credited.
    std::int64_t AppliedSeconds() const { return appliedSeconds_; }
    // The credit was cut by the policy's maximum.
    bool Capped() const { return capped_; }

    friend bool operator==(const OfflineWindow&, const OfflineWindow&) = default;

private:
    bool eligible_ = false;
    std::int64_t elapsedSeconds_ = 0;
    std::int64_t appliedSeconds_ = 0;
    bool capped_ = false;
};

}  // namespace halvicorn

#pragma once
// The clock the daily rules are evaluated against.

#include <optional>

#include "framework/idle/UtcCalendar.h"

namespace halvicorn {

class IGameClock {
public:
    virtual ~IGameClock() = default;

    // True when the clock's time may be used for daily rules (for example once synchronised
    // with a server).
    virtual bool IsTrusted() const = 0;
    // The current moment, or nothing when the clock cannot tell it.
    virtual std::optional<UtcTime> TryGetUtcNow() const = 0;
};

}  // namespace halvicorn

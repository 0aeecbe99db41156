/*
 * Works out a buff's state once, at construction, so the object does not age; a later moment needs
 * a new one.
 */
#include "framework/idle/BuffState.h"

#include <algorithm>
#include <limits>

namespace halvicorn {

BuffState::BuffState(bool permanent, std::int64_t activeUntilUnix, std::int64_t nowUnix) : isPermanent_(permanent) {
    constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    const std::int64_t until = std::max<std::int64_t>(0, activeUntilUnix);
    const std::int64_t now = std::max<std::int64_t>(0, nowUnix);
    // The endless value is passed through whole, because subtracting now would turn it into an
    // ordinary finite time.
    const std::int64_t remaining = until == never ? never : (now < until ? until - now : 0);
    remainingSeconds_ = permanent ? never : remaining;
    isActive_ = permanent || remaining > 0;
}

}  // namespace halvicorn

#pragma once
// The trusted server time as progression's timed rules read it.

#include <cstdint>
#include <optional>

namespace quorbit {

// Unix seconds; none while no clock is installed or it has no trusted time.
std::optional<std::int64_t> ServerNow();
// As ServerNow, asking the clock to synchronise when it has no trusted time.
std::optional<std::int64_t> ServerNowOrSynchronize();

}  // namespace quorbit

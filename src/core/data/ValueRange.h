#pragma once
// The values a design number that sizes memory or a loop may take, both ends included.

#include <cstdint>
#include <limits>
#include <string>

namespace quorbit {

struct ValueRange {
    // The lowest int64 for no lower end: lower values keep the column's own rule (0 or less: none given).
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = 0;

    static constexpr ValueRange AtMost(std::int64_t max) { return {.max = max}; }
    constexpr bool Contains(std::int64_t value) const { return min <= value && value <= max; }
    // "min to max", or "at most max" without a lower end, as the refusal warnings name it.
    std::string Text() const {
        if (min == std::numeric_limits<std::int64_t>::min()) return "at most " + std::to_string(max);
        return std::to_string(min) + " to " + std::to_string(max);
    }
};

}  // namespace quorbit

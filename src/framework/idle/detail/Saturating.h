#pragma once
// Counter arithmetic that sticks at the type's limits instead of wrapping.

#include <cstdint>
#include <limits>

namespace halvicorn::idle::detail {

// left + right, held at the largest (or smallest) 64-bit value instead of overflowing.
inline std::int64_t SaturatingAdd(std::int64_t left, std::int64_t right) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) {
        return right > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

// A non-negative 64-bit count held at the largest 32-bit value.
inline std::int32_t ClampToInt32(std::int64_t value) {
    return value > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(value);
}

}  // namespace halvicorn::idle::detail

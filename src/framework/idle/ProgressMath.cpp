/*
 * Adds in 64 bits before narrowing, so 2147483647 plus 1 stays at 2147483647, and -5 plus 3 gives
 * 3.
 */
#include "framework/idle/ProgressMath.h"

#include <algorithm>

#include "framework/idle/detail/Saturating.h"

namespace halvicorn {

std::int32_t ProgressMath::AddClamped(std::int32_t current, std::int64_t amount) {
    return idle::detail::ClampToInt32(
        idle::detail::SaturatingAdd(std::max<std::int64_t>(0, current), std::max<std::int64_t>(0, amount)));
}

}  // namespace halvicorn

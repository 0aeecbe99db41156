#include "framework/idle/SeasonPassExperience.h"

#include <algorithm>

#include "framework/idle/detail/Saturating.h"

namespace halvicorn {

std::int32_t SeasonPassExperience::ApplyMultiplier(std::int32_t baseAmount, std::int32_t multiplierPermille) {
    if (baseAmount <= 0) return 0;
    // Two 32-bit factors fit in 64 bits, and so does the rounding term.
    const std::int64_t product = std::int64_t{baseAmount} * std::max(0, multiplierPermille);
    return idle::detail::ClampToInt32(std::max<std::int64_t>(1, (product + 500) / 1000));
}

}  // namespace halvicorn

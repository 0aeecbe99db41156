#pragma once
// Season-pass experience with a bonus multiplier.

#include <cstdint>

namespace halvicorn {

class SeasonPassExperience {
public:
    SeasonPassExperience() = delete;

    // baseAmount × multiplierPermille / 1000, rounded half up, within 1 … 2147483647; 0 when
    // baseAmount ≤ 0. A negative multiplier counts as 0, so a positive base still gives 1.
    static std::int32_t ApplyMultiplier(std::int32_t baseAmount, std::int32_t multiplierPermille);
};

}  // namespace halvicorn

#pragma once
// Counter arithmetic for quest and mission progress.

#include <cstdint>

namespace halvicorn {

class ProgressMath {
public:
    ProgressMath() = delete;

    // current + amount with negatives counted as 0, held at 2147483647: counters never go
    // down and never wrap.
    static std::int32_t AddClamped(std::int32_t current, std::int64_t amount);
};

}  // namespace halvicorn

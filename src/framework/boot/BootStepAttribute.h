#pragma once
// The declaration a boot step class carries: where it starts, where a background start is
// awaited, and whether its failure ends the sequence.

#include <cstdint>
#include <limits>

namespace halvicorn {

struct BootStepAttribute {
    static constexpr std::int32_t NoAwaitOrder = std::numeric_limits<std::int32_t>::min();

    std::int32_t Order = 0;
    std::int32_t AwaitOrder = NoAwaitOrder;
    bool StopOnFailure = false;
};

}  // namespace halvicorn

#pragma once
// The main stage. Least form until progression lands: only the current stage is read.

#include <algorithm>
#include <cstdint>

#include "core/save/ProcessPlayerData.h"

namespace quorbit {

class Stage {
public:
    Stage() = delete;

    // PlayerData.Stage; values below 2 read as 1.
    static std::int32_t Current() { return std::max(ProcessPlayerData().Stage.Value(), 1); }
};

}  // namespace quorbit

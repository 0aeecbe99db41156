#pragma once
// The main stage. Least form until progression lands: only the current stage is read.

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/save/ProcessPlayerData.h"

namespace quorbit {

class Stage {
public:
    Stage() = delete;

    // PlayerData.Stage; values below 2 read as 1.
    static std::int32_t Current() { return std::max(ProcessPlayerData().Stage.Value(), 1); }
    // Five stages a chapter; every stage below 2 is in chapter 1.
    static constexpr std::int32_t ChapterOf(std::int32_t stage) { return stage < 2 ? 1 : (stage - 1) / 5 + 1; }
    // "chapter-stage within the chapter": 1 is "1-1", 6 is "2-1"; stages below 1 read as 1.
    static std::string Label(std::int32_t stage) {
        return std::to_string(ChapterOf(stage)) + "-" + std::to_string((std::max(stage, 1) - 1) % 5 + 1);
    }
};

}  // namespace quorbit

#pragma once
// Field pattern of a mode; table "Content_Pattern", keyed by the mode name.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct ContentPatternRow {
    std::string Content;
    std::string PatternMode;
    bool RequiresWaveSheet = false;
    int Columns = 0;
    int Rows = 0;
    float RefillDuration = 0;
    float HoldViewportY = 0;
    float FailViewportY = 0;
    float MoveSpeed = 0;
    float IntroDistance = 0;
    float IntroDuration = 0;
    float ColumnSpacingScale = 0;
    float VisibleHeightScale = 0;
    float BufferedTopViewportY = 0;
    std::string Notes;

    std::string Id() const;
    static std::span<const Column<ContentPatternRow>> Schema();
};

}  // namespace quorbit

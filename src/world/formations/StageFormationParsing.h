#pragma once
// The texts of the design tables that name stages, screen areas and widths.

#include <string_view>

namespace quorbit {

// A screen area in viewport fractions.
struct FormationCanvasPreset {
    float Left = 0, Right = 0, Bottom = 0, Top = 0;
};

class StageFormationParsing {
public:
    StageFormationParsing() = delete;

    // "W-S" (chapter W above 0, stage S in 1..5) gives W × 5 + S − 5; a plain int above 0 gives itself.
    // False (stage 0) for anything else, and for a result beyond the 32-bit range.
    static bool TryParseStage(std::string_view value, int& stage);
    // The named canvas (trimmed, any case): topnarrow, topcenter, upperhalf, center, boss; else the default
    // band 0.12..0.88 by 0.58..0.78.
    static FormationCanvasPreset Canvas(std::string_view value);
    // The named width in world units (trimmed, any case): large 6.2, medium 7.2, small 8.8, tiny 10; else 8.4.
    static float ScaleWidth(std::string_view value);
};

}  // namespace quorbit

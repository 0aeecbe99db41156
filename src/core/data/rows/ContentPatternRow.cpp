/*
 * Binds the columns of a mode's field pattern to their members, and uses the mode name unchanged
 * as the row's key.
 */
#include "core/data/rows/ContentPatternRow.h"

namespace quorbit {

std::string ContentPatternRow::Id() const { return Content; }

std::span<const Column<ContentPatternRow>> ContentPatternRow::Schema() {
    // An entry's place here is its CSV position, as none names a header to look up first;
    // inserting one in the middle shifts the cells of all later members. The array is static
    // because the returned span outlives the call.
    static constexpr Column<ContentPatternRow> columns[] = {
        {"Content", &ContentPatternRow::Content},
        {"PatternMode", &ContentPatternRow::PatternMode},
        {"RequiresWaveSheet", &ContentPatternRow::RequiresWaveSheet},
        {"Columns", &ContentPatternRow::Columns},
        {"Rows", &ContentPatternRow::Rows},
        {"RefillDuration", &ContentPatternRow::RefillDuration},
        {"HoldViewportY", &ContentPatternRow::HoldViewportY},
        {"FailViewportY", &ContentPatternRow::FailViewportY},
        {"MoveSpeed", &ContentPatternRow::MoveSpeed},
        {"IntroDistance", &ContentPatternRow::IntroDistance},
        {"IntroDuration", &ContentPatternRow::IntroDuration},
        {"ColumnSpacingScale", &ContentPatternRow::ColumnSpacingScale},
        {"VisibleHeightScale", &ContentPatternRow::VisibleHeightScale},
        {"BufferedTopViewportY", &ContentPatternRow::BufferedTopViewportY},
        {"Notes", &ContentPatternRow::Notes},
    };
    return columns;
}

}  // namespace quorbit

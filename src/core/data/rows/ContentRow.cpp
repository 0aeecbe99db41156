/*
 * Binds the columns of a game mode's settings to their members, keyed by the Content text, and
 * words the error for a refused value. TargetCount alone has a range: 1024 passes, 1025 ends the
 * load, and 0 or less passes because AtMost sets no lower end.
 */
#include "core/data/rows/ContentRow.h"

namespace quorbit {

std::string ContentRow::Id() const { return Content; }

std::span<const Column<ContentRow>> ContentRow::Schema() {
    static constexpr Column<ContentRow> columns[] = {
        {"Content", &ContentRow::Content},
        {"DesignNameKo", &ContentRow::DesignNameKo},
        {"DesignNameEn", &ContentRow::DesignNameEn},
        {"DisplayKey", &ContentRow::DisplayKey},
        {"UnlockStage", &ContentRow::UnlockStage},
        {"TimeLimit", &ContentRow::TimeLimit},
        // The targets a Challenge or Invasion level spawns without its own count, and the milky way's total.
        {.name = "TargetCount", .target = &ContentRow::TargetCount, .range = ValueRange::AtMost(1024)},
        {"EntryLimit", &ContentRow::EntryLimit},
        {"AdEntryLimit", &ContentRow::AdEntryLimit},
        {"PackageEntryLimit", &ContentRow::PackageEntryLimit},
        {"RewardCurrency", &ContentRow::RewardCurrency},
        {"RewardAmount", &ContentRow::RewardAmount},
        {"RewardAdMultiplier", &ContentRow::RewardAdMultiplier},
        {"SuccessRule", &ContentRow::SuccessRule},
        {"ConsumesEntryOnEnd", &ContentRow::ConsumesEntryOnEnd},
        {"MovementRule", &ContentRow::MovementRule},
        {"Notes", &ContentRow::Notes},
    };
    return columns;
}

// The free InvalidValueMessage template finds this member by its name and parameter; under another
// signature the general text would take its place. A refused TargetCount in row "X" reads "Content
// 'X' has no required TargetCount value."
std::string ContentRow::InvalidValueMessage(std::string_view column) const {
    return "Content '" + Content + "' has no required " + std::string(column) + " value.";
}

}  // namespace quorbit

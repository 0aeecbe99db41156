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
        {"TargetCount", &ContentRow::TargetCount},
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

}  // namespace quorbit

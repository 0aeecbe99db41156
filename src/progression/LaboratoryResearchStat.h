/*
 * Pairs two enumerations with EnumMembers tables that give each value its text name.
 */
#pragma once
// What a research raises, and how its value grows with its level.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

// The numbers are written out, so moving a line leaves every value as it was; an entry added
// without a number takes the previous one plus 1.
enum class LaboratoryResearchStat {
    Attack = 0,
    GoldGain = 1,
    CriticalDamage = 2,
    RebirthReward = 3,
    OfflineMaxMinutes = 4,
    OfflineReward = 5,
    StageSkipChance = 6,
};

enum class LaboratoryResearchValueMode { Formula = 0, Fixed = 1 };

template <>
struct EnumMembers<LaboratoryResearchStat> {
    // The compiler does not compare this list with the enum, so a stat added above needs its own
    // pair here or this table has no name for it.
    static constexpr std::pair<std::string_view, LaboratoryResearchStat> List[] = {
        {"Attack", LaboratoryResearchStat::Attack},
        {"GoldGain", LaboratoryResearchStat::GoldGain},
        {"CriticalDamage", LaboratoryResearchStat::CriticalDamage},
        {"RebirthReward", LaboratoryResearchStat::RebirthReward},
        {"OfflineMaxMinutes", LaboratoryResearchStat::OfflineMaxMinutes},
        {"OfflineReward", LaboratoryResearchStat::OfflineReward},
        {"StageSkipChance", LaboratoryResearchStat::StageSkipChance},
    };
};

template <>
struct EnumMembers<LaboratoryResearchValueMode> {
    static constexpr std::pair<std::string_view, LaboratoryResearchValueMode> List[] = {
        {"Formula", LaboratoryResearchValueMode::Formula},
        {"Fixed", LaboratoryResearchValueMode::Fixed},
    };
};

}  // namespace quorbit

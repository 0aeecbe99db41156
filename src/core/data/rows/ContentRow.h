#pragma once
// Design of a mode; table "Content", keyed by the mode name. TimeLimit in seconds.

#include <span>
#include <string>
#include <string_view>

#include "core/data/TableRow.h"

namespace quorbit {

struct ContentRow {
    std::string Content;
    std::string DesignNameKo;
    std::string DesignNameEn;
    std::string DisplayKey;
    std::string UnlockStage;
    float TimeLimit = 0;
    int TargetCount = 0;
    int EntryLimit = 0;
    int AdEntryLimit = 0;
    int PackageEntryLimit = 0;
    std::string RewardCurrency;
    int RewardAmount = 0;
    int RewardAdMultiplier = 0;
    std::string SuccessRule;
    bool ConsumesEntryOnEnd = false;
    std::string MovementRule;
    std::string Notes;

    std::string Id() const;
    // TargetCount is at most 1024.
    static std::span<const Column<ContentRow>> Schema();
    // "Content '<content>' has no required <column> value."
    std::string InvalidValueMessage(std::string_view column) const;
};

}  // namespace quorbit

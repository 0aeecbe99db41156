#pragma once
// Season-pass level; table "Pass_Season_Reward".

#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct PassSeasonRewardRow {
    int PassLevel = 0;
    int NeedExp = 0;
    std::string Reward;
    int RewardCount = 0;
    std::string RewardVip;
    int RewardVipCount = 0;

    std::string Id() const;
    void LoadCsv(const CsvCells& headers, const CsvCells& cells);
};

}  // namespace quorbit

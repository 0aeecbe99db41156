#pragma once
// One milky-way stage; table "MilkyWay".

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Decimal.h"

namespace quorbit {

struct MilkyWayRow {
    int Stage = 0;
    int TargetCount = 0;
    int SplitCount = 0;
    BigNumber Hp;
    int Stone1Count = 0;
    int Stone2Count = 0;
    engine::Decimal Stone1Reward;
    engine::Decimal Stone2Reward;

    std::string Id() const;
    static std::span<const Column<MilkyWayRow>> Schema();
};

}  // namespace quorbit

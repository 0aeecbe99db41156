#pragma once
// One milky-way stage; table "MilkyWay".

#include <span>
#include <string>
#include <string_view>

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
    // TargetCount is at most 1024, SplitCount at most 64.
    static std::span<const Column<MilkyWayRow>> Schema();
    // "MilkyWay stage <stage> has invalid <column>."
    std::string InvalidValueMessage(std::string_view column) const;
};

}  // namespace quorbit

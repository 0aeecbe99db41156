#pragma once
// Boss content level; built by formula. LimitTime in seconds.

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

struct BossRow {
    int Level = 0;
    std::string BossType;
    BigNumber BossHp;
    float LimitTime = 0;
    int Reward = 0;

    std::string Id() const;
    static std::span<const Column<BossRow>> Schema();
};

}  // namespace quorbit

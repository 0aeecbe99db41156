#pragma once
// Invasion content level; built by formula.

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

// Stage is text and serves as the key. Hit points are a BigNumber, while the count and the two
// values are plain ints starting at 0.
struct InvasionRow {
    std::string Stage;
    std::string MonsterType;
    int MonsterValue = 0;
    BigNumber MonsterHp;
    float MonsterSpeed = 0;
    int MonsterCount = 0;
    int RewardValue = 0;

    std::string Id() const;
    static std::span<const Column<InvasionRow>> Schema();
};

}  // namespace quorbit

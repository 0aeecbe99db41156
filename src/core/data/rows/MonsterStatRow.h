#pragma once
// Hit points and gold drops of a chapter's three monsters and its boss; built by formula.

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

struct MonsterStatRow {
    int Chapter = 0;
    BigNumber Monster1Hp;
    BigNumber Monster1DropGold;
    std::string Monster1Skin;
    BigNumber Monster2Hp;
    BigNumber Monster2DropGold;
    std::string Monster2Skin;
    BigNumber Monster3Hp;
    BigNumber Monster3DropGold;
    std::string Monster3Skin;
    BigNumber BossHp;

    std::string Id() const;
    static std::span<const Column<MonsterStatRow>> Schema();

    // Variant 1 (or less) is monster 1, 2 is monster 2, anything larger monster 3.
    BigNumber HpOf(int variant) const;
    BigNumber DropGoldOf(int variant) const;
    const std::string& SkinOf(int variant) const;
};

}  // namespace quorbit

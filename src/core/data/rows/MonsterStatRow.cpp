/*
 * Keys a chapter's monster stats by chapter number and maps them to columns. HpOf, DropGoldOf and
 * SkinOf share Pick, so one variant number selects the same monster in all three.
 */
#include "core/data/rows/MonsterStatRow.h"

#include <algorithm>

namespace quorbit {

namespace {

// Returns a reference to one of its arguments, so callers must pass objects that outlive the
// result, as the row's own fields do.
template <typename Value>
const Value& Pick(int variant, const Value& first, const Value& second, const Value& third) {
    // Variants 0 and below become 1 and take the first value; 2 takes the second, and 3 or 7 the
    // third.
    int v = std::max(1, variant);
    return v == 1 ? first : (v == 2 ? second : third);
}

}  // namespace

std::string MonsterStatRow::Id() const { return std::to_string(Chapter); }

std::span<const Column<MonsterStatRow>> MonsterStatRow::Schema() {
    static constexpr Column<MonsterStatRow> columns[] = {
        {"Chapter", &MonsterStatRow::Chapter},
        {"Monster1Hp", &MonsterStatRow::Monster1Hp},
        {"Monster1DropGold", &MonsterStatRow::Monster1DropGold},
        {"Monster1Skin", &MonsterStatRow::Monster1Skin},
        {"Monster2Hp", &MonsterStatRow::Monster2Hp},
        {"Monster2DropGold", &MonsterStatRow::Monster2DropGold},
        {"Monster2Skin", &MonsterStatRow::Monster2Skin},
        {"Monster3Hp", &MonsterStatRow::Monster3Hp},
        {"Monster3DropGold", &MonsterStatRow::Monster3DropGold},
        {"Monster3Skin", &MonsterStatRow::Monster3Skin},
        {"BossHp", &MonsterStatRow::BossHp},
    };
    return columns;
}

BigNumber MonsterStatRow::HpOf(int variant) const { return Pick(variant, Monster1Hp, Monster2Hp, Monster3Hp); }

BigNumber MonsterStatRow::DropGoldOf(int variant) const {
    return Pick(variant, Monster1DropGold, Monster2DropGold, Monster3DropGold);
}

// The reference points into this row and ends with it, unlike the two getters above, which return
// copies.
const std::string& MonsterStatRow::SkinOf(int variant) const {
    return Pick(variant, Monster1Skin, Monster2Skin, Monster3Skin);
}

}  // namespace quorbit

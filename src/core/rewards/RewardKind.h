#pragma once

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

// What a reward record pays: gold, stars (Gem) or a medal (Item).
enum class RewardKind { Gold = 0, Gem = 1, Item = 2 };

template <>
struct EnumMembers<RewardKind> {
    static constexpr std::pair<std::string_view, RewardKind> List[] = {
        {"Gold", RewardKind::Gold},
        {"Gem", RewardKind::Gem},
        {"Item", RewardKind::Item},
    };
};

}  // namespace quorbit

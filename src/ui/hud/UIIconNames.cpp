/*
 * Maps a currency or a free-form reward text to the name of its icon. Currency is a plain switch;
 * Reward folds the text to one spelling and looks it up in a small table, where several words may
 * share an icon.
 */
#include "ui/hud/UIIconNames.h"

#include <array>
#include <utility>

#include "ui/hud/RewardWord.h"

namespace quorbit {
std::string UIIconNames::Currency(CurrencyType type) {
    switch (type) {
        case CurrencyType::Star: return Star;
        case CurrencyType::TrainingPoint: return TrainingPoint;
        case CurrencyType::EngineCoin: return EngineCoin;
        case CurrencyType::PurpleCore: return PurpleCore;
        case CurrencyType::GreenCore: return GreenCore;
        case CurrencyType::PinkCore: return PinkCore;
        case CurrencyType::YellowCore: return YellowCore;
        default: return Coin;
    }
}

std::string UIIconNames::Reward(std::string_view rewardType) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 15> icons{{
        {"gold", Coin},
        {"coin", Coin},
        {"star", Star},
        {"diamond", Star},
        {"training", TrainingPoint},
        {"trainingpoint", TrainingPoint},
        {"engine", EngineCoin},
        {"enginecoin", EngineCoin},
        {"purplecore", PurpleCore},
        {"greencore", GreenCore},
        {"pinkcore", PinkCore},
        {"yellowcore", YellowCore},
        {"milkywayticket", MilkyWayTicket},
        {"passexp", SeasonPass},
        {"weaponselectb", Weapon},
    }};
    // The table's words must stay lower case and free of separators, since the folded text is
    // compared with them exactly.
    const std::string word = FoldRewardWord(rewardType, "-_ ");
    for (const auto& [known, icon] : icons)
        if (word == known) return icon;
    // The unfolded text is returned, so a caller passing a sprite name such as "UI_Icon_Boss" gets
    // it back intact.
    return std::string(rewardType);
}

}  // namespace quorbit

#pragma once
// The names of the shared interface icons (sprites under UIIconProvider::IconFolder), and the icon of a
// currency or of a reward type text.

#include <string>
#include <string_view>

#include "core/currency/CurrencyType.h"

namespace quorbit {

class UIIconNames {
public:
    UIIconNames() = delete;

    static constexpr const char* Coin = "UI_Icon_Coin";
    static constexpr const char* GoldDrop = "UI_Icon_Coin";
    static constexpr const char* Star = "UI_Icon_Star";
    static constexpr const char* Diamond = "UI_Icon_Diamond";
    static constexpr const char* TrainingPoint = "UI_Icon_Training";
    static constexpr const char* EngineCoin = "UI_Icon_Engine";
    static constexpr const char* PurpleCore = "UI_Icon_Research_Purple";
    static constexpr const char* GreenCore = "UI_Icon_Research_Green";
    static constexpr const char* PinkCore = "UI_Icon_Research_Pink";
    static constexpr const char* YellowCore = "UI_Icon_Research_Yellow";
    static constexpr const char* Attack = "UI_Icon_Attack";
    static constexpr const char* Speed = "UI_Icon_Speed";
    static constexpr const char* MovementSpeed = "UI_Icon_MovementSpeed";
    static constexpr const char* CriticalChance = "UI_Icon_CriticalHitRate";
    static constexpr const char* CriticalDamage = "UI_Icon_CriticalAttackPower";
    static constexpr const char* SeasonPass = "UI_Icon_SeasonPass";
    static constexpr const char* Weapon = "UI_Icon_Weapon";
    static constexpr const char* Skin = "UI_Icon_Skin";
    static constexpr const char* Medal = "UI_Icon_Medal";
    static constexpr const char* Shop = "UI_Icon_Shop";
    static constexpr const char* MilkyWay = "UI_Icon_MilkyWay";
    static constexpr const char* MilkyWayTicket = "UI_Icon_MilkyWayTicket";
    static constexpr const char* Boss = "UI_Icon_Boss";
    static constexpr const char* Challenge = "UI_Icon_Challenge";

    // The currency's icon; Gold, Ruby and any value outside the enumeration show the coin.
    static std::string Currency(CurrencyType type);
    // The icon of a reward type text, matched with "-", "_" and spaces removed and case ignored ("passexp",
    // "Milky_Way Ticket", …); a text it does not know comes back as passed.
    static std::string Reward(std::string_view rewardType);
};

}  // namespace quorbit

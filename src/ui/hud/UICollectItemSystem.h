#pragma once
// Shows a paid reward as collect flights: bursts of the currency's icon from where the reward appeared (a
// rect's centre, else the middle of the screen) to that currency's counter on the HUD, which bounces when
// the last copy arrives. Presentation only: the caller has credited the wallet already, and the counters
// show the new amount at once. A currency without a counter rises 300 layer units and vanishes.
// Main thread only.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "core/numbers/BigNumber.h"
#include "engine/ui/RectTransform.h"
#include "modes/weeklyboss/WeeklyBossRewardBundle.h"
#include "online/InboxReward.h"

namespace quorbit {

class UICollectItemSystem {
public:
    UICollectItemSystem() = delete;

    static constexpr const char* TemplateName = "UI_CollectItem";
    static constexpr int DefaultBurstCount = 3;
    static constexpr int LargeBurstCount = 5;

    // One burst of the amount from the source's centre (the screen middle without one). A zero amount
    // calls back at once and flies nothing.
    static void CollectCurrencyFromUI(CurrencyType type, const engine::RectTransform* source, const BigNumber& amount,
                                      std::function<void()> onCompleted = {});
    // One flight per line of an inbox notice with an amount above 0, the lines 92 units apart side by side
    // (a missing line keeps its place). A currency line with a counter flies there; any other line flies one
    // icon of its reward type up and away.
    static void CollectNoticeRewardsFromUI(std::span<const std::optional<InboxReward>> rewards,
                                           const engine::RectTransform* source);
    // One burst per core with an amount above 0.
    static void CollectWeeklyBossRewardsFromUI(const WeeklyBossRewardBundle& rewards, const engine::RectTransform* source);

    // The currency a reward type word names, ignoring surrounding blanks, "-", "_" and case: gold or coin,
    // star or diamond, ruby, training or training point, engine or engine coin. False (and Gold) otherwise.
    static bool TryCurrency(std::string_view rewardType, CurrencyType& currency);
    // DefaultBurstCount below 10 000, else LargeBurstCount.
    static int BurstCount(const BigNumber& amount);
};

}  // namespace quorbit

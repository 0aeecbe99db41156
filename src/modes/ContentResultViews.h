#pragma once
// The screens the content controller opens as a content ends: the result panel, the game-over guide, and
// the weekly boss screen with the day's entry popup. The interface sits above the modes, so it implements
// them and the root installs them; without views nothing opens. A statics reset drops them. Main thread only.

#include <cstdint>
#include <functional>

#include "core/currency/CurrencyType.h"
#include "core/managers/PortSlot.h"
#include "modes/weeklyboss/WeeklyBossSettlementResult.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class IContentResultViews {
public:
    virtual ~IContentResultViews() = default;

    // The result panel paying a reward content's amount, with the advert multiplier on offer; onDone runs
    // when it closes. False when no panel opened.
    virtual bool ShowReward(CurrencyType currency, std::int32_t amount, std::function<void()> onDone,
                            std::int32_t adRewardMultiplier) = 0;
    // The result panel of a settled weekly boss run, won or lost. False when no panel opened.
    virtual bool ShowWeeklyBossResult(const WeeklyBossSettlementResult& result, bool cleared,
                                      std::function<void()> onDone) = 0;
    // The guide shown after the idle stage was lost.
    virtual void ShowGameOverGuide() = 0;
    // The weekly boss screen with the day's entry popup over it.
    virtual void ShowWeeklyBossEntry(WeeklyBossTowerDay day) = 0;
};

using ContentResultViews = PortSlot<IContentResultViews>;

}  // namespace quorbit

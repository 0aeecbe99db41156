#pragma once
// A button that grants a fixed amount of a currency a limited number of times per server day, at once or
// after a rewarded advert, and shows the claims left; the counts are the shop manager's. Least form until
// the popups land: no success toast. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

class UI_DailyFreeRewardButton : public halvicorn::UI_Button {
public:
    static constexpr std::string_view CountLabelKey = "Get_Count";

    // Configured only with a key, an amount above 0 and a limit above 0 (below 0 counts as 0); the click
    // becomes the claim; replaces every earlier configuration.
    void ConfigureDailyFreeReward(std::string dailyKey, CurrencyType rewardType, std::int32_t rewardAmount,
                                  std::int32_t dailyLimit, std::function<void()> onClaimed = {});
    // As above, each claim granted only once the rewarded advert of the placement paid.
    void ConfigureDailyRewardedAd(std::string dailyKey, CurrencyType rewardType, std::int32_t rewardAmount,
                                  std::int32_t dailyLimit, std::string placement, std::function<void()> onClaimed = {});
    // The label becomes "{remaining}/{limit}" instead of the localised count.
    void UseCountOnlyLabel();

    // Remaining claims of today in the label, white; interactable while one remains. Nothing without a
    // configuration or a shop manager.
    void Refresh();
    // The tap: nothing left only refreshes; else the grant, after the advert when one is required.
    void Claim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Configure(std::string dailyKey, CurrencyType rewardType, std::int32_t rewardAmount, std::int32_t dailyLimit,
                   bool requiresRewardedAd, std::string placement, std::function<void()> onClaimed);
    // The grant is the configuration's when asked, also for a button gone by the time the clock answers; the
    // allowance is tested again inside the guarded grant, so quick taps never pass the limit.
    static engine::Task<void> Grant(engine::Ref<UI_DailyFreeRewardButton> button, std::string dailyKey,
                                    CurrencyType rewardType, std::int32_t rewardAmount, std::int32_t dailyLimit);
    void StartGrant();
    void Granted(CurrencyType rewardType, std::int32_t rewardAmount);

    std::string dailyKey_;
    CurrencyType rewardType_ = CurrencyType::Star;
    std::int32_t rewardAmount_ = 0;
    std::int32_t dailyLimit_ = 0;
    std::function<void()> onClaimed_;
    bool configured_ = false;
    bool requiresRewardedAd_ = false;
    std::string placement_;
    bool countOnlyLabel_ = false;
    engine::ScopedConnection<> shopChanged_;
};

}  // namespace quorbit

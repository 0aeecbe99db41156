#pragma once
// Training, the prestige reset: past stage 10 the current stage is turned into training points, the
// stage goes back to 1, gold and the gold upgrade levels to 0, and a double-speed catch-up runs back to
// the stage trained at. Everything else stays: training points and levels, equipment, the other
// currencies, permanent unlocks and the failure record. Refused while the account gate is closed, so a
// hand-off never resets progress whose payout the wallets would refuse. Main thread only.

#include <cstdint>
#include <string_view>

#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"

namespace quorbit {

class Training {
public:
    // The shop manager's daily counter of the advert training, and its limit a day.
    static constexpr std::string_view DailyAdTripleKey = "training_ad_x3";
    static constexpr std::int32_t DailyAdTripleLimit = 1;

    Training() = delete;

    // PlayerData.TrainingCount: trainings done so far.
    static std::int32_t Count();
    // Training points of one ×1 training at the current stage: the stage's training coin times the
    // laboratory's rebirth factor.
    static BigNumber Reward();
    // Past the training stage and a reward above zero.
    static bool CanTrain();

    // Trains for Reward() × max(1, rewardMultiplier); false, changing nothing, unless CanTrain and the
    // account gate is open. Raises Completed then Changed, saves at once, sends the game back to the idle
    // stage under the training overlay and closes every popup and panel.
    static bool TryTrain(int rewardMultiplier = 1);

    // Advert trainings left today; 0 without the shop manager.
    static std::int32_t AdTripleRemaining();
    // CanTrain and an advert training left today (which needs the server day).
    static bool CanUseAdTriple();
    // ×3 after a rewarded advert, counted against the daily limit; false without counting when refused.
    static bool TryTrainWithAdTriple();
    // ×3 after the triple-training purchase.
    static bool TryTrainWithPurchasedTriple() { return TryTrain(3); }

    // Once per training, before Changed.
    static engine::Event<>& Completed();
    static engine::Event<>& Changed();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit

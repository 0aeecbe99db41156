/*
 * Turns rewards into burst requests on the collect layer. Each request takes its start from the
 * source rect and its end from the currency's receiver on the HUD, and CollectItemBurst runs it.
 * Notice lines arrive as words and go through TryCurrency, while weekly boss cores are mapped to
 * currencies and reuse the single-currency call. No state is kept here between calls.
 */
#include "ui/hud/UICollectItemSystem.h"

#include <string>
#include <utility>

#include "ui/hud/CollectItemBurst.h"
#include "ui/hud/CollectItemReceivers.h"
#include "ui/hud/UIIconNames.h"
#include "ui/hud/RewardWord.h"
#include "ui/hud/UIRewardCollectLayer.h"

namespace quorbit {
namespace {

// A fraction of the viewport, not pixels, as ViewportToLocal takes it.
constexpr engine::Vector2 ScreenMiddle{0.5f, 0.46f};
constexpr engine::Vector2 RiseAway{0, 300};
constexpr float NoticeLineSpacing = 92;

// The start of a flight: the source's centre, else the screen middle; the layer's origin when neither
// converts.
engine::Vector2 StartPoint(const engine::RectTransform* source) {
    // The screen middle is tried only for a null source. A source that is given but does not
    // convert goes straight to the layer's origin.
    const std::optional<engine::Vector2> start =
        source ? UIRewardCollectLayer::CentreToLocal(*source) : UIRewardCollectLayer::ViewportToLocal(ScreenMiddle);
    return start.value_or(engine::Vector2{});
}

// To the currency's receiver, matching its size, else up and away.
CollectItemBurst::Request CurrencyBurst(CurrencyType type, const BigNumber& amount, engine::Vector2 start,
                                        const std::optional<ReceiverTarget>& receiver,
                                        std::function<void()> onCompleted) {
    // Without a receiver the size stays unset and the end is 300 above the start in y: from (10,
    // 20) the icons fly to (10, 320).
    return {std::string(UIIconNames::Currency(type)),
            amount,
            UICollectItemSystem::BurstCount(amount),
            start,
            receiver ? receiver->Position : start + RiseAway,
            receiver ? std::optional(receiver->Size) : std::nullopt,
            std::move(onCompleted)};
}

// Any value without a case of its own becomes YellowCore, so a new kind of core needs a case here
// to fly with its own icon.
CurrencyType CoreCurrency(LaboratoryCurrencyType core) {
    switch (core) {
        case LaboratoryCurrencyType::PurpleCore: return CurrencyType::PurpleCore;
        case LaboratoryCurrencyType::GreenCore: return CurrencyType::GreenCore;
        case LaboratoryCurrencyType::PinkCore: return CurrencyType::PinkCore;
        default: return CurrencyType::YellowCore;
    }
}

}  // namespace

void UICollectItemSystem::CollectCurrencyFromUI(CurrencyType type, const engine::RectTransform* source,
                                                const BigNumber& amount, std::function<void()> onCompleted) {
    // Both early exits call onCompleted themselves because no burst will run to do it, so a caller
    // that waits for the flight still goes on.
    if (amount.IsZero()) {
        if (onCompleted) onCompleted();
        return;
    }
    engine::RectTransform* layer = UIRewardCollectLayer::Get();
    if (!layer) {
        if (onCompleted) onCompleted();
        return;
    }
    const engine::Vector2 start = StartPoint(source);
    CollectItemBurst::Run(layer,
                          CurrencyBurst(type, amount, start, CollectItemReceivers::Find(type), std::move(onCompleted)));
}

void UICollectItemSystem::CollectNoticeRewardsFromUI(std::span<const std::optional<InboxReward>> rewards,
                                                     const engine::RectTransform* source) {
    if (rewards.empty()) return;
    engine::RectTransform* layer = UIRewardCollectLayer::Get();
    if (!layer) return;
    const engine::Vector2 base = StartPoint(source);
    const float lines = static_cast<float>(rewards.size());
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const std::optional<InboxReward>& line = rewards[index];
        // Skipped lines still count in the index and in the line total, so the remaining icons do
        // not close the gap.
        if (!line || line->Amount <= 0) continue;
        // Centres the row on the base: three lines sit at -92, 0 and 92, two at -46 and 46, and a
        // single one at 0.
        const engine::Vector2 start =
            base + engine::Vector2{static_cast<float>(index) * NoticeLineSpacing - (lines - 1) * NoticeLineSpacing * 0.5f, 0};
        const BigNumber amount = BigNumber::FromLong(line->Amount);
        CurrencyType currency{};
        std::optional<ReceiverTarget> receiver;
        if (TryCurrency(line->Type, currency)) receiver = CollectItemReceivers::Find(currency);
        // A receiver exists only after TryCurrency has succeeded, so the currency is used only
        // when the word really named one. For an unknown word it holds Gold, which must not be
        // flown.
        if (receiver)
            CollectItemBurst::Run(layer, CurrencyBurst(currency, amount, start, receiver, {}));
        else
            CollectItemBurst::Run(layer, {UIIconNames::Reward(line->Type), amount, 1, start, start + RiseAway, {}, {}});
    }
}

void UICollectItemSystem::CollectWeeklyBossRewardsFromUI(const WeeklyBossRewardBundle& rewards,
                                                         const engine::RectTransform* source) {
    // The cores share one start point, without the spacing that notice lines get.
    for (int index = 0; index < rewards.Count(); ++index) {
        const WeeklyBossCurrencyReward& reward = rewards.At(index);
        if (reward.IsValid())
            CollectCurrencyFromUI(CoreCurrency(reward.Currency), source, BigNumber::FromLong(reward.Amount));
    }
}

bool UICollectItemSystem::TryCurrency(std::string_view rewardType, CurrencyType& currency) {
    // Set before the search, so the caller has a defined value on failure too. Only the return
    // value tells real gold from an unknown word.
    currency = CurrencyType::Gold;
    // Inner spaces stay: "training point" is no currency.
    const std::string word = FoldRewardWord(rewardType, "-_");
    // The names must be in folded form, lower case without "-" or "_", because whole words are
    // compared. "Training_Point" folds to "trainingpoint" and matches, while "gold coins" keeps
    // its space and does not.
    static constexpr std::pair<std::string_view, CurrencyType> Words[] = {
        {"gold", CurrencyType::Gold},
        {"coin", CurrencyType::Gold},
        {"star", CurrencyType::Star},
        {"diamond", CurrencyType::Star},
        {"ruby", CurrencyType::Ruby},
        {"training", CurrencyType::TrainingPoint},
        {"trainingpoint", CurrencyType::TrainingPoint},
        {"engine", CurrencyType::EngineCoin},
        {"enginecoin", CurrencyType::EngineCoin},
    };
    for (const auto& [name, named] : Words) {
        if (word != name) continue;
        currency = named;
        return true;
    }
    return false;
}

int UICollectItemSystem::BurstCount(const BigNumber& amount) {
    // The exponent is the power of ten: 9 999 has 3 and flies three copies, 10 000 has 4 and flies
    // five.
    return amount.Exponent() < 4 ? DefaultBurstCount : LargeBurstCount;
}

}  // namespace quorbit

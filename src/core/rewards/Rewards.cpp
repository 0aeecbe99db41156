/*
 * Pays rewards and computes how much gold a base amount is worth. A payout by id goes to its
 * database record, whose gold comes back through GrantGold, so both routes apply the formula once
 * before the wallet is credited. The multipliers are read from an installed progression; without
 * one, base amounts pass through unchanged. Online and offline gold share one formula and differ
 * in its last factor, and optionally in the gold level used for the gain.
 */
#include "core/rewards/Rewards.h"

#include <utility>

#include "core/currency/GoldWallet.h"
#include "core/rewards/RewardDatabase.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

std::shared_ptr<IRewardProgression>& Installed() {
    static std::shared_ptr<IRewardProgression> progression;
    return progression;
}

ENGINE_REGISTER_STATICS(Game, &Rewards::ResetStatics);

// base × gain × skin × engine × laboratory gold × last; the factors after the gain are plain
// multipliers, so one at or below 0 gives zero.
BigNumber Formula(const BigNumber& base, const BigNumber& gain, const Rewards::GoldFactors& factors) {
    // For base 100, gain 2, skin 1.5, engine 1, laboratory 2 and last 2, the amount runs 200, 300,
    // 300, 600, 1200.
    BigNumber amount = base * gain;
    amount = amount * static_cast<double>(factors.skin);
    amount = amount * static_cast<double>(factors.engine);
    amount = amount * factors.laboratory;
    return amount * factors.last;
}

// The caller supplies the last factor, because it is the one that differs between online and
// offline gold.
Rewards::GoldFactors FactorsOf(IRewardProgression& progression, double last) {
    return {progression.SkinGoldMultiplier(), progression.EngineGoldMultiplier(),
            progression.LaboratoryGoldMultiplier(), last};
}

}  // namespace

void Rewards::Grant(std::string_view id, const BigNumber& fallbackGold) {
    const RewardDatabase* database = RewardDatabase::Load();
    if (const RewardData* record = database ? database->Get(id) : nullptr) {
        // A record that is found settles the call: even if its medal cannot be granted, the
        // fallback gold is not paid.
        record->Grant();
        return;
    }
    GrantGold(fallbackGold);
}

void Rewards::Grant(std::string_view id, std::int64_t fallbackGold) { Grant(id, BigNumber::FromLong(fallbackGold)); }

void Rewards::GrantGold(const BigNumber& baseAmount) {
    // Returns before the progression is read or the wallet is touched.
    if (baseAmount.IsZero()) return;
    GoldWallet::Add(GoldAmount(baseAmount), "reward");
}

void Rewards::GrantGold(std::int64_t baseAmount) { GrantGold(BigNumber::FromLong(baseAmount)); }

BigNumber Rewards::GoldAmount(const BigNumber& baseAmount) {
    IRewardProgression* progression = Progression();
    if (!progression) return baseAmount;
    const double advert = static_cast<double>(progression->AdGoldMultiplier());
    return Formula(baseAmount, progression->GoldGainValue(), FactorsOf(*progression, advert));
}

BigNumber Rewards::OfflineGoldAmount(const BigNumber& baseAmount) {
    IRewardProgression* progression = Progression();
    if (!progression) return baseAmount;
    return Formula(baseAmount, progression->GoldGainValue(), OfflineGoldFactors());
}

BigNumber Rewards::OfflineGoldAmount(const BigNumber& baseAmount, std::int32_t goldLevel) {
    return OfflineGoldAmount(baseAmount, goldLevel, OfflineGoldFactors());
}

BigNumber Rewards::OfflineGoldAmount(const BigNumber& baseAmount, std::int32_t goldLevel, const GoldFactors& factors) {
    IRewardProgression* progression = Progression();
    // Without a progression the factors passed in are ignored too, and the base comes back as it
    // is.
    if (!progression) return baseAmount;
    return Formula(baseAmount, progression->GoldGainValueAtGoldLevel(goldLevel), factors);
}

Rewards::GoldFactors Rewards::OfflineGoldFactors() {
    IRewardProgression* progression = Progression();
    // The empty braces take the member defaults, so every factor is 1.
    if (!progression) return {};
    return FactorsOf(*progression, progression->LaboratoryOfflineRewardMultiplier());
}

IRewardProgression* Rewards::Progression() { return Installed().get(); }

void Rewards::SetProgression(std::shared_ptr<IRewardProgression> progression) {
    // Replacing the progression drops this class's share of the old one, so a raw pointer from
    // Progression() should not be held across this call.
    Installed() = std::move(progression);
}

void Rewards::ResetStatics() { Installed().reset(); }

}  // namespace quorbit

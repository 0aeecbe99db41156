/*
 * Keeps a balance as BigNumber text: a change loads the points, computes the new total, writes it
 * back as text and then raises Changed.
 */
#include "core/currency/TrainingCurrency.h"

#include <algorithm>

#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {
ENGINE_REGISTER_STATICS(Game, &TrainingCurrency::ResetStatics);
}

PlayerData::Text& TrainingCurrency::Points() { return ProcessPlayerData().TrainingPointsBig; }

BigNumber TrainingCurrency::Load() {
    PlayerData::Text& field = Points();
    BigNumber points;
    if (field.Value() && BigNumber::TryParse(*field.Value(), points)) return points;
    // The converted balance is written back at once, so the next Load parses the text and no
    // longer looks at the integer field.
    points = BigNumber::FromLong(std::max(0, ProcessPlayerData().TrainingPoints.Value()));
    field.SetValue(points.ToString());
    return points;
}

void TrainingCurrency::Add(const BigNumber& amount) {
    // Returning here also skips Load, so a refused or zero Add leaves even unreadable text as it
    // is.
    if (!AccountRuntimeGate::MutationAllowed() || amount.IsZero()) return;
    Points().SetValue((Load() + amount).ToString());
    Changed().Raise();
}

void TrainingCurrency::Add(std::int32_t amount) { Add(BigNumber::FromLong(std::max(0, amount))); }

bool TrainingCurrency::TrySpend(const BigNumber& amount) {
    // The gate is tested before the zero amount, so even a free spend fails while it is closed.
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    if (amount.IsZero()) return true;
    const BigNumber points = Load();
    if (points < amount) return false;
    Points().SetValue((points - amount).ToString());
    Changed().Raise();
    return true;
}

bool TrainingCurrency::TrySpend(std::int32_t amount) { return TrySpend(BigNumber::FromLong(std::max(0, amount))); }

engine::Event<>& TrainingCurrency::Changed() {
    static engine::Event<> changed;
    return changed;
}

void TrainingCurrency::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit

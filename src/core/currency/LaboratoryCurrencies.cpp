/*
 * Keeps the four core balances in one name-to-amount map in the player document. Add and TrySpend
 * share one sequence: check the amount and gate, work out the new balance, store it, raise
 * Changed, request a save, then report to analytics if a target is set.
 */
#include "core/currency/LaboratoryCurrencies.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/currency/detail/IntCurrency.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

std::shared_ptr<ICurrencyAnalytics>& Analytics() {
    static std::shared_ptr<ICurrencyAnalytics> analytics;
    return analytics;
}

ENGINE_REGISTER_STATICS(Game, &LaboratoryCurrencies::ResetStatics);

}  // namespace

PlayerData::IntMap& LaboratoryCurrencies::State() { return ProcessPlayerData().LaboratoryCurrencies; }

std::int32_t LaboratoryCurrencies::Amount(LaboratoryCurrencyType type) {
    std::int32_t amount = 0;
    State().TryGetValue(Key(type), amount);
    // A missing entry leaves the 0 set above, and a negative stored value also reads as 0, so
    // adding 3 to a stored -5 gives 3.
    return std::max(0, amount);
}

bool LaboratoryCurrencies::Add(LaboratoryCurrencyType type, std::int32_t amount, std::string_view source) {
    if (amount <= 0 || !AccountRuntimeGate::MutationAllowed()) return false;
    const std::int32_t old = Amount(type);
    // Near the limit only part of the amount fits: 2,147,483,640 plus 100 stops at 2,147,483,647.
    const std::int32_t next = detail::SaturatingAdd(old, amount);
    State().Set(Key(type), next);
    Changed().Raise(type, next);
    PlayerSaveDirtySignal::Request();
    // Reports the real gain, next - old, which is 7 in that case and not the 100 asked for.
    if (Analytics()) Analytics()->CurrencyEarn(AnalyticsKey(type), source, next - old, next);
    // False at a full balance, even though the store, event and save request have already run.
    return next > old;
}

bool LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType type, std::int32_t amount, std::string_view sink) {
    if (amount <= 0 || !AccountRuntimeGate::MutationAllowed()) return false;
    const std::int32_t old = Amount(type);
    if (old < amount) return false;
    // Cannot fall below 0, since old is at least amount here.
    const std::int32_t next = old - amount;
    State().Set(Key(type), next);
    Changed().Raise(type, next);
    PlayerSaveDirtySignal::Request();
    if (Analytics()) Analytics()->CurrencySpend(AnalyticsKey(type), sink, amount, next);
    return true;
}

std::string LaboratoryCurrencies::Key(LaboratoryCurrencyType type) { return EnumName(type); }

std::string_view LaboratoryCurrencies::AnalyticsKey(LaboratoryCurrencyType type) {
    switch (type) {
        case LaboratoryCurrencyType::PurpleCore: return "purple_core";
        case LaboratoryCurrencyType::GreenCore: return "green_core";
        case LaboratoryCurrencyType::PinkCore: return "pink_core";
        case LaboratoryCurrencyType::YellowCore: return "yellow_core";
    }
    // Reached only by a number cast to the enum that matches none of the four members.
    return "laboratory_core";
}

bool LaboratoryCurrencies::TryParse(std::string_view value, LaboratoryCurrencyType& type) {
    const std::optional<LaboratoryCurrencyType> member = TryParseEnumName<LaboratoryCurrencyType>(value);
    // Written only on a match, so a caller's default survives a failed parse.
    if (member) type = *member;
    return member.has_value();
}

engine::Event<LaboratoryCurrencyType, std::int32_t>& LaboratoryCurrencies::Changed() {
    static engine::Event<LaboratoryCurrencyType, std::int32_t> changed;
    return changed;
}

void LaboratoryCurrencies::SetAnalytics(std::shared_ptr<ICurrencyAnalytics> analytics) {
    Analytics() = std::move(analytics);
}

void LaboratoryCurrencies::ResetStatics() {
    Changed().Clear();
    // Releases this holder's share of the analytics object; later changes go unreported until
    // SetAnalytics is called again.
    Analytics().reset();
}

}  // namespace quorbit

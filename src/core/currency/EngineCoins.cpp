/*
 * Builds a short-lived IntCurrency over the save field and the Changed event for each call, so no
 * copy of the balance is kept here.
 */
#include "core/currency/EngineCoins.h"

#include "core/currency/detail/IntCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

ENGINE_REGISTER_STATICS(&EngineCoins::ResetStatics);

// The final true selects the simulator rule, under which the balance is unlimited while the
// simulator runs.
detail::IntCurrency Currency() { return {ProcessPlayerData().EngineCoins, EngineCoins::Changed(), true}; }

}  // namespace

PlayerData::Int& EngineCoins::Value() { return ProcessPlayerData().EngineCoins; }

std::int32_t EngineCoins::Amount() { return Currency().Amount(); }

void EngineCoins::Add(std::int32_t amount) { Currency().Add(amount); }

bool EngineCoins::TrySpend(std::int32_t amount) { return Currency().TrySpend(amount); }

engine::Event<std::int32_t>& EngineCoins::Changed() {
    static engine::Event<std::int32_t> changed;
    return changed;
}

void EngineCoins::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit

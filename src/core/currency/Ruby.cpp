/*
 * Each balance call builds a short-lived IntCurrency over the Ruby save field and the Changed
 * event, so the gate, saturation and notification rules come from there. The false flag keeps the
 * balance finite while the simulator runs.
 */
#include "core/currency/Ruby.h"

#include "core/currency/detail/IntCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

ENGINE_REGISTER_STATICS(&Ruby::ResetStatics);

detail::IntCurrency Currency() { return {ProcessPlayerData().Ruby, Ruby::Changed(), false}; }

}  // namespace

PlayerData::Int& Ruby::Value() { return ProcessPlayerData().Ruby; }

std::int32_t Ruby::Amount() { return Currency().Amount(); }

void Ruby::Add(std::int32_t amount) { Currency().Add(amount); }

bool Ruby::TrySpend(std::int32_t amount) { return Currency().TrySpend(amount); }

// The event is created on first use, so it exists whichever caller or subscriber comes first.
engine::Event<std::int32_t>& Ruby::Changed() {
    static engine::Event<std::int32_t> changed;
    return changed;
}

void Ruby::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit

/*
 * Balance calls go through a temporary IntCurrency bound to the Diamonds save field and the
 * Changed event. The true flag makes the balance unlimited while the simulator runs.
 */
#include "core/currency/Stars.h"

#include "core/currency/detail/IntCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

ENGINE_REGISTER_STATICS(&Stars::ResetStatics);

detail::IntCurrency Currency() { return {ProcessPlayerData().Diamonds, Stars::Changed(), true}; }

}  // namespace

// Gives the stored field itself, so in the simulator it can differ from Amount, which then reads
// 2147483647.
PlayerData::Int& Stars::Value() { return ProcessPlayerData().Diamonds; }

std::int32_t Stars::Amount() { return Currency().Amount(); }

void Stars::Add(std::int32_t amount) { Currency().Add(amount); }

bool Stars::TrySpend(std::int32_t amount) { return Currency().TrySpend(amount); }

engine::Event<std::int32_t>& Stars::Changed() {
    static engine::Event<std::int32_t> changed;
    return changed;
}

void Stars::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit

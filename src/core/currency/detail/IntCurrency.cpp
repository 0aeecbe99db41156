/*
 * Applies the shared wallet rules to a field and event owned elsewhere. The field is written
 * before the event is raised, so handlers that read the balance see the new value they are passed.
 */
#include "core/currency/detail/IntCurrency.h"

#include "core/save/AccountRuntimeGate.h"
#include "core/simulator/SimulatorRuntime.h"

namespace quorbit::detail {

namespace {
constexpr std::int32_t Unlimited = std::numeric_limits<std::int32_t>::max();
}

std::int32_t IntCurrency::Amount() const {
    return unlimitedInSimulator && SimulatorRuntime::Active() ? Unlimited : field.Value();
}

void IntCurrency::Add(std::int32_t amount) const {
    if (!AccountRuntimeGate::MutationAllowed() || amount <= 0) return;
    if (unlimitedInSimulator && SimulatorRuntime::Active()) return;
    // With 2147483000 stored, adding 1000 gives 2147483647, and that capped value is what Changed
    // reports.
    const std::int32_t next = SaturatingAdd(field.Value(), amount);
    field.SetValue(next);
    changed.Raise(next);
}

bool IntCurrency::TrySpend(std::int32_t amount) const {
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    if (amount <= 0 || (unlimitedInSimulator && SimulatorRuntime::Active())) return true;
    if (field.Value() < amount) return false;
    // Cannot go below zero, since the balance is at least the positive amount here.
    const std::int32_t next = field.Value() - amount;
    field.SetValue(next);
    changed.Raise(next);
    return true;
}

}  // namespace quorbit::detail

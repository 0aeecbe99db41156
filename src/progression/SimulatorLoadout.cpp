/*
 * Holds one copy of the slots in a function-local static, built on first use; the registered reset
 * puts default weapon instances back into them.
 */
#include "progression/SimulatorLoadout.h"

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

SimulatorLoadout::Slots& State() {
    static SimulatorLoadout::Slots slots;
    return slots;
}

}  // namespace

const SimulatorLoadout::Slots& SimulatorLoadout::Current() { return State(); }

void SimulatorLoadout::Set(const Slots& slots) { State() = slots; }

void SimulatorLoadout::ResetStatics() { State() = {}; }

ENGINE_REGISTER_STATICS(Game, &SimulatorLoadout::ResetStatics);

}  // namespace quorbit

#include "core/simulator/SimulatorRuntime.h"

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

bool& ActiveFlag() {
    static bool active = false;
    return active;
}

ENGINE_REGISTER_STATICS(Game, &SimulatorRuntime::ResetStatics);

}  // namespace

bool SimulatorRuntime::Active() { return ActiveFlag(); }

void SimulatorRuntime::SetActive(bool active) { ActiveFlag() = active; }

BigNumber SimulatorRuntime::InfiniteGold() { return BigNumber::Parse("9e2000000000"); }

void SimulatorRuntime::ResetStatics() { ActiveFlag() = false; }

}  // namespace quorbit

/*
 * Holds the simulator's settings in one function-local static that the static accessors read and
 * write directly. Setters only store: no event is raised and no flag changes another, so turning
 * Active off leaves the modes, formation ids and upgrade levels in place until they are set or
 * reset themselves.
 */
#include "core/simulator/SimulatorRuntime.h"

#include <map>
#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

struct SimulatorState {
    bool active = false;
    bool infiniteMode = false;
    bool formationMode = false;
    std::string selectedFormationId;
    std::vector<std::string> formationBatch;
    std::map<UpgradeId, int> upgradeLevels;
};

SimulatorState& State() {
    static SimulatorState state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &SimulatorRuntime::ResetStatics);

}  // namespace

bool SimulatorRuntime::Active() { return State().active; }

void SimulatorRuntime::SetActive(bool active) { State().active = active; }

BigNumber SimulatorRuntime::InfiniteGold() { return BigNumber::Parse("9e2000000000"); }

bool SimulatorRuntime::InfiniteMode() { return State().infiniteMode; }

void SimulatorRuntime::SetInfiniteMode(bool infinite) { State().infiniteMode = infinite; }

bool SimulatorRuntime::FormationMode() { return State().formationMode; }

void SimulatorRuntime::SetFormationMode(bool formationMode) { State().formationMode = formationMode; }

// The reference is to the live string, so a later SetSelectedFormationId or ResetStatics changes
// what the holder reads.
const std::string& SimulatorRuntime::SelectedFormationId() { return State().selectedFormationId; }

void SimulatorRuntime::SetSelectedFormationId(std::string formationId) {
    State().selectedFormationId = std::move(formationId);
}

const std::vector<std::string>& SimulatorRuntime::FormationBatch() { return State().formationBatch; }

void SimulatorRuntime::SetFormationBatch(std::vector<std::string> formationIds) {
    State().formationBatch = std::move(formationIds);
}

// Uses find rather than operator[], so asking for an absent upgrade adds no entry.
int SimulatorRuntime::UpgradeLevel(UpgradeId id) {
    const auto found = State().upgradeLevels.find(id);
    return found == State().upgradeLevels.end() ? 0 : found->second;
}

// operator[] starts an absent upgrade at 0, so its first advance gives level 1.
void SimulatorRuntime::AdvanceUpgrade(UpgradeId id) { ++State().upgradeLevels[id]; }

void SimulatorRuntime::ResetUpgrades() { State().upgradeLevels.clear(); }

void SimulatorRuntime::ResetStatics() { State() = SimulatorState{}; }

}  // namespace quorbit

#pragma once
// The state of the developer balance simulator that the game reads. Outside its scene every flag is false
// and every list empty, and play takes its ordinary paths.

#include <string>
#include <vector>

#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

class SimulatorRuntime {
public:
    SimulatorRuntime() = delete;

    // True while the balance simulator scene runs.
    static bool Active();
    static void SetActive(bool active);
    // The gold the wallets report while the simulator runs: 9e2000000000.
    static BigNumber InfiniteGold();

    // Endless test targets: with Active, a target brought to zero hit points gets its maximum back.
    static bool InfiniteMode();
    static void SetInfiniteMode(bool infinite);
    // Test formations replace the stage's own; SelectedFormationId is the one under test.
    static bool FormationMode();
    static void SetFormationMode(bool formationMode);
    static const std::string& SelectedFormationId();
    static void SetSelectedFormationId(std::string formationId);
    // Two or more ids make a tiled batch of formations.
    static const std::vector<std::string>& FormationBatch();
    static void SetFormationBatch(std::vector<std::string> formationIds);

    // The simulator's own gold upgrade levels, used in place of the player's while it runs; 0 when absent.
    static int UpgradeLevel(UpgradeId id);
    static void AdvanceUpgrade(UpgradeId id);
    static void ResetUpgrades();

    // Not active, every flag false, every list empty and no upgrade level.
    static void ResetStatics();
};

}  // namespace quorbit

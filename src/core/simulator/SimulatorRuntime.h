#pragma once
// Whether the developer balance simulator is running; the wallets then act as unlimited.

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

    // Not active.
    static void ResetStatics();
};

}  // namespace quorbit

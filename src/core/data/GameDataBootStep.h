#pragma once
// Start-up step that loads the fifteen design tables from the text assets and checks the core
// rows, walking the loading bar through its share of the boot.

#include "framework/boot/BootStep.h"

namespace quorbit {

class GameDataBootStep : public halvicorn::BootStep {
public:
    // Fails with the first missing table or row; tables loaded before it stay registered.
    engine::Task<void> RunAsync() override;

    // Raises the bar to this step's share of the boot: loaded of total tables done.
    static void SetBootStepProgress(int loaded, int total);
};

}  // namespace quorbit

#pragma once
// Start-up step that configures the save system and the save-file safety; its failure stops the boot.

#include "framework/boot/BootStep.h"

namespace quorbit {

class SaveBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

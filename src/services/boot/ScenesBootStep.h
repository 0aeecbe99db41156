#pragma once
// Start-up step that installs the game's scene transition handler.

#include "framework/boot/BootStep.h"

namespace quorbit {

class ScenesBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

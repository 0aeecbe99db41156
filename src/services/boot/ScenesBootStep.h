#pragma once
// Start-up step that installs the game's scene transition handler. Least form until the adapters land: no handler, so
// scene loads run without game hooks.

#include "framework/boot/BootStep.h"

namespace quorbit {

class ScenesBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step that installs and starts the store in the background. Least form until the store lands: there is no
// store provider to start.

#include "framework/boot/BootStep.h"

namespace quorbit {

class IAPBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

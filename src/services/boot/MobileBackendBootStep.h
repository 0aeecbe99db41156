#pragma once
// Start-up step that starts the mobile backend. Least form until the backend adapter lands: there is no backend to
// start.

#include "framework/boot/BootStep.h"

namespace quorbit {

class MobileBackendBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step for the mobile backend's features. Least form until the backend adapter lands: no forced-update check,
// remote configuration, sign-in or realtime features to start.

#include "framework/boot/BootStep.h"

namespace quorbit {

class MobileBackendFeaturesBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step that starts the advertising mediation service. Least form until the adapter lands: there is no
// mediation service, so no provider registers.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AdMediationBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step that starts the attribution service when its keys are configured. Least form until the adapter lands:
// no keys are configured, so nothing starts.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AttributionBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step that waits for the tracking-consent request, then loads the device identifiers.

#include "framework/boot/BootStep.h"

namespace quorbit {

class PlatformBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

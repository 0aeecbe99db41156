#pragma once
// Start-up step that binds the game's analytics reports once per process. Least form until the adapters land: there are
// no reports to bind.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AnalyticsEventBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

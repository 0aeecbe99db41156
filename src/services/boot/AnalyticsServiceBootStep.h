#pragma once
// Start-up step that starts the analytics service when its key is configured. Least form until the adapter lands: no
// key is configured, so nothing starts.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AnalyticsServiceBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up step that links the platform account to the backend account. Least form until the backend adapter lands:
// neither is signed in, so the guest account stays.

#include "framework/boot/BootStep.h"

namespace quorbit {

class PlatformAccountLinkBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

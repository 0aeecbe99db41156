#pragma once
// Start-up step that delivers the purchases held until the player document was loaded. Least form until the store
// lands: no purchase is ever held.

#include "framework/boot/BootStep.h"

namespace quorbit {

class IAPEntitlementApplyBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

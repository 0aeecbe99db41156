#pragma once
// Start-up step that applies the bought advert removal to the adverts hub. Least form until the store lands: nothing is
// owned, so the hub keeps its adverts.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AdEntitlementBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

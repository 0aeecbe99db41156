#pragma once
// Start-up step that installs the store provider over the store's products (the "IAP" design table), starts the
// store and waits for its first report, failure included, for at most InitializeTimeoutMilliseconds; the store goes
// on initialising after that. Until a platform store exists the provider is the framework's dummy store, and no
// game handler listens to the purchase hub yet: the provider's events reach it through the hub's relays.

#include "framework/boot/BootStep.h"

namespace quorbit {

class IAPBootStep : public halvicorn::BootStep {
public:
    static constexpr int InitializeTimeoutMilliseconds = 5000;

    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

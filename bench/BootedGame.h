#pragma once
// The game booted from the shipped assets into a temporary data folder, for the benchmarks of a whole
// frame; every static is reset before the boot and again when it goes.

#include <functional>

#include "root/App.h"
#include "support/TempFolder.h"

namespace bench_support {

class BootedGame {
public:
    // Runs frames until ready() holds, at most 60 simulated seconds.
    explicit BootedGame(const std::function<bool()>& ready);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // The backend started and ready() held in time.
    bool Ready() const { return ready_; }

private:
    testing_support::TempFolder data_;
    quorbit::App app_;
    bool ready_ = false;
};

}  // namespace bench_support

#pragma once
// The game booted from the shipped assets into a data folder, for the benchmarks of a whole frame or of
// the start-up; every static is reset before the boot and again when it goes.

#include <filesystem>
#include <functional>
#include <optional>

#include "root/App.h"
#include "support/TempFolder.h"

namespace bench_support {

class BootedGame {
public:
    // Runs frames until ready() holds, at most 60 simulated seconds, over a new temporary data folder.
    explicit BootedGame(const std::function<bool()>& ready);
    // The same over dataFolder as it stands, its save included; the folder must outlive the game.
    BootedGame(const std::filesystem::path& dataFolder, const std::function<bool()>& ready);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // The backend started and ready() held in time.
    bool Ready() const { return ready_; }

private:
    void Boot(const std::filesystem::path& dataFolder, const std::function<bool()>& ready);

    std::optional<testing_support::TempFolder> ownData_;
    quorbit::App app_;
    bool ready_ = false;
};

}  // namespace bench_support

#pragma once
// Notices the change of server day while the game runs: once a second of unscaled time (so a paused game
// still notices) it reads the day key (reset hour 0), and once the service root is initialised, applies
// the daily reset whenever the key differs from the last one it saw, so the first check after start
// applies once. Only one exists: a second one destroys its own object. Main thread only.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace quorbit {

class DailyResetMonitor final : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "@DailyResetMonitor";
    // Unscaled seconds between checks.
    static constexpr double CheckIntervalSeconds = 1;

    // The live monitor; null when there is none.
    static DailyResetMonitor* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string lastKey_;
    double nextCheckTime_ = 0;  // unscaled seconds
};

}  // namespace quorbit

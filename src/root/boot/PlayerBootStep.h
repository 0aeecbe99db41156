#pragma once
// Start-up step that prepares the player document: the starter grant for a new player, tutorial
// cohorts, start-up repairs and recoveries, offline progress and the last-seen time.

#include <cstdint>

#include "framework/boot/BootStep.h"

namespace quorbit {

class PlayerBootStep : public halvicorn::BootStep {
public:
    static constexpr std::int32_t StarterStars = 300;
    static constexpr std::int32_t NewPlayerTutorialCohort = 1;
    static constexpr std::int32_t ExistingPlayerTutorialCohort = -1;

    // Fails with "Server time is not synchronized." without trusted time, leaving the changes made
    // so far unsaved; otherwise saves every document.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

#pragma once
// Start-up migration that clears the challenge progress once per player document.

#include "framework/boot/BootStep.h"

namespace quorbit {

class ChallengeProgressResetBootStep : public halvicorn::BootStep {
public:
    // Does nothing once the document's ChallengeProgressResetVersion is 1 or more.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

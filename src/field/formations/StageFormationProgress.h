#pragma once
// Hands the main stage's formation questions (how many targets, whether a boss comes) to progression,
// which cannot reach the formation database itself. Installed once the app boots.

namespace quorbit::StageFormationProgress {

// Installs the database's answers into ModeProgress.
void Install();

}  // namespace quorbit::StageFormationProgress

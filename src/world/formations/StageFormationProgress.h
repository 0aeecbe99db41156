#pragma once
// Hands the main stage's formation questions (how many targets, whether a boss comes, the variants wave
// by wave) and the field's flow timings to progression, which cannot reach the formation database or the
// field's tuning itself. Installed once the app boots.

namespace quorbit::StageFormationProgress {

// Installs the database's and the tuning's answers into ModeProgress.
void Install();

}  // namespace quorbit::StageFormationProgress

/*
 * Answers progression's questions by building the stage's sequence at the time of asking, with no
 * result kept here.
 */
#include "field/formations/StageFormationProgress.h"

#include <optional>

#include "field/formations/StageFormationDatabase.h"
#include "progression/ModeProgress.h"

namespace quorbit::StageFormationProgress {
namespace {

StageFormationDatabase::SequencePtr Built(int stage) {
    StageFormationDatabase::SequencePtr sequence;
    // A failed build becomes null whatever it left in sequence, so callers need one test.
    return StageFormationDatabase::TryBuild(stage, sequence) ? sequence : nullptr;
}

}  // namespace

void Install() {
    ModeProgress::Install({
        .formationTargetCount = [](int stage) -> std::optional<int> {
            const StageFormationDatabase::SequencePtr sequence = Built(stage);
            // The empty optional keeps a failed build apart from a count of 0.
            return sequence ? std::optional<int>(sequence->TargetCount()) : std::nullopt;
        },
        .formationHasBoss =
            [](int stage) {
                const StageFormationDatabase::SequencePtr sequence = Built(stage);
                return sequence && sequence->HasBoss();
            },
    });
}

}  // namespace quorbit::StageFormationProgress

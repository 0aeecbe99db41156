/*
 * Answers progression's questions about a stage's formations by building its sequence through the
 * database and reading the result. The installed callbacks keep no state of their own: each
 * formation question asks the database again, and the timings are read from the tuning at the time
 * of the call.
 */
#include "world/formations/StageFormationProgress.h"

#include <optional>

#include "progression/ModeProgress.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageFormationDatabase.h"

namespace quorbit::StageFormationProgress {
namespace {

// TryBuild can hand out a sequence and still return false when it has no content; that case
// becomes null here, so callers need a single check.
StageFormationDatabase::SequencePtr Built(int stage) {
    StageFormationDatabase::SequencePtr sequence;
    return StageFormationDatabase::TryBuild(stage, sequence) ? sequence : nullptr;
}

// One inner list per wave in play order, with 0 standing for the boss: a wave of variants 1, 1, 2
// followed by a boss wave gives {1, 1, 2}, {0}.
std::optional<StageWaveVariants> WaveVariants(int stage) {
    const StageFormationDatabase::SequencePtr sequence = Built(stage);
    if (!sequence || !sequence->HasContent()) return std::nullopt;
    StageWaveVariants waves;
    waves.reserve(sequence->Waves().size());
    for (const StageFormationWave& wave : sequence->Waves()) {
        std::vector<int>& variants = waves.emplace_back();
        variants.reserve(wave.Entries().size());
        for (const StageFormationEntry& entry : wave.Entries()) variants.push_back(entry.EnemyVariant());
    }
    return waves;
}

}  // namespace

void Install() {
    ModeProgress::Install({
        .formationTargetCount = [](int stage) -> std::optional<int> {
            const StageFormationDatabase::SequencePtr sequence = Built(stage);
            // No value means the stage could not be built, which keeps it apart from a real count.
            return sequence ? std::optional<int>(sequence->TargetCount()) : std::nullopt;
        },
        .formationHasBoss =
            [](int stage) {
                const StageFormationDatabase::SequencePtr sequence = Built(stage);
                // A stage that could not be built counts as having no boss.
                return sequence && sequence->HasBoss();
            },
        .formationWaveVariants = &WaveVariants,
        .stageFlowTimings =
            [] {
                return StageFlowTimings{
                    .waveIntroDuration = StageFieldTuning::AirShooterWaveIntroDuration(),
                    .waveDelay = StageFieldTuning::AirShooterWaveDelay(),
                    .clearPause = StageFieldTuning::StageClearPause(),
                    .clearExitDuration = StageFieldTuning::StageClearExitDuration(),
                };
            },
    });
}

}  // namespace quorbit::StageFormationProgress

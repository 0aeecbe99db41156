#pragma once
// The waves of a stage or a challenge level, built from the stage-wave, formation grid and challenge
// tables; while the balance simulator runs in infinite or formation mode, its test formations instead.
// Every build hands out a new sequence (null when nothing was built); the last stage built with content
// is cached until ResetCache, which also runs at every statics reset. Main thread only.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/data/ContentType.h"
#include "world/combat/CombatCellAddress.h"
#include "world/formations/StageFormationSequence.h"

namespace quorbit {

class StageFormationDatabase {
public:
    StageFormationDatabase() = delete;

    using SequencePtr = std::shared_ptr<const StageFormationSequence>;

    // The stage's rows (by label such as "2-3" or plain number), or the last authored stage's when the
    // stage lies beyond it, ordered by wave: a wave per formation id and a boss wave after a row's boss id.
    // A missing formation is logged and skipped; a missing boss formation fails the build. False when
    // tables or rows are missing or the sequence has no content (it is still handed out).
    static bool TryBuild(int stage, SequencePtr& sequence);
    // Only Challenge has formation content: the level's challenge key (levels beyond the last replay it);
    // any missing formation fails. Not cached.
    static bool TryBuildContent(ContentType content, int level, SequencePtr& sequence);
    // Writes the combat cell of every normal target whose index lies inside cells (Idle: the stage;
    // Challenge: the level); other cells are left. True when one was written.
    static bool TryBuildCombatCells(ContentType content, int stage, std::span<CombatCellAddress> cells);

    // The simulator's test formation as one wave; false when it does not build.
    static bool TryBuildFormation(std::string_view formationId, SequencePtr& sequence);
    // The simulator's formations tiled into one wave, ceil(sqrt(n)) tiles across; one that does not build
    // fails the batch.
    static bool TryBuildFormationBatch(std::span<const std::string> formationIds, SequencePtr& sequence);
    // The simulator's endless 5 × 5 grid of variants 1, 2, 3, 1, …; always true.
    static bool TryBuildInfiniteGrid(SequencePtr& sequence);

    // The cell group shared by the targets of one formation occurrence: a wrapping 32-bit hash of the
    // stage, the wave's position, the formation's ordinal in the wave and the id's UTF-16 code units;
    // never 0 (0 and 1 give 1).
    static int CombatGridGroup(int stage, int wavePosition, int formationOrdinal, std::string_view formationId);

    static void ResetCache();
};

}  // namespace quorbit

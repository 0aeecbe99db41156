// The balance simulator's sequences of the formation database: a formation under test, a tiled batch and
// the endless grid.

#include <algorithm>
#include <cmath>

#include "core/data/GameData.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/numbers/NumberText.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/formations/StageFormationGridBuilder.h"
#include "world/formations/StageFormationSequenceBuilder.h"

namespace quorbit {

namespace {

// A missing table and an empty one both come back as null, so callers need a single check.
const DataTable<FormationGridRow>* NonEmptyGrid() {
    const DataTable<FormationGridRow>* grid = GameData::Table<FormationGridRow>();
    return grid != nullptr && grid->Count() > 0 ? grid : nullptr;
}

// One wave (index 1) of the formation's units, no boss.
bool TryBuildSingleWave(const std::shared_ptr<const StageFormationDefinition>& formation,
                        std::span<const StageFormationUnit> units, StageFormationDatabase::SequencePtr& sequence) {
    StageFormationSequenceBuilder builder;
    builder.AddFormationWave(1, formation, units);
    // The sequence is assigned even when it turns out to have no content, so callers must go by
    // the return value and not by the pointer.
    sequence = builder.Build();
    return sequence->HasContent();
}

}  // namespace

// The sequence is reset first, so an early failure leaves the caller with null and not with a
// result from a previous call.
bool StageFormationDatabase::TryBuildFormation(std::string_view formationId, SequencePtr& sequence) {
    sequence.reset();
    const DataTable<FormationGridRow>* grid = NonEmptyGrid();
    const std::string_view id = NumberText::Trim(formationId);
    std::shared_ptr<const StageFormationDefinition> formation;
    std::vector<StageFormationUnit> units;
    // The order matters: the grid and the trimmed id are checked before the grid builder gets to
    // use them.
    if (grid == nullptr || id.empty() || !StageFormationGridBuilder::TryBuild(grid, id, formation, units)) return false;
    return TryBuildSingleWave(formation, units, sequence);
}

// All or nothing: one blank id, or one that the grid builder rejects, fails the whole batch and
// leaves the sequence null.
bool StageFormationDatabase::TryBuildFormationBatch(std::span<const std::string> formationIds, SequencePtr& sequence) {
    sequence.reset();
    const DataTable<FormationGridRow>* grid = NonEmptyGrid();
    if (grid == nullptr || formationIds.empty()) return false;
    std::vector<std::shared_ptr<const StageFormationDefinition>> formations;
    std::vector<std::vector<StageFormationUnit>> unitsOf;
    // The largest column and row counts over the batch become the size of every tile, so no
    // formation reaches into its neighbour's tile.
    int maxColumns = 1, maxRows = 1;
    for (const std::string& rawId : formationIds) {
        const std::string_view id = NumberText::Trim(rawId);
        std::shared_ptr<const StageFormationDefinition> formation;
        std::vector<StageFormationUnit> units;
        if (id.empty() || !StageFormationGridBuilder::TryBuild(grid, id, formation, units)) return false;
        maxColumns = std::max(maxColumns, formation->GridColumns);
        maxRows = std::max(maxRows, formation->GridRows);
        formations.push_back(std::move(formation));
        unitsOf.push_back(std::move(units));
    }
    const int count = static_cast<int>(formations.size());
    // Tiles form a nearly square block, rounded up in both directions. Five formations give
    // ceil(sqrt(5)) = 3 tiles across and (5 + 2) / 3 = 2 down, with one tile left empty.
    const int tilesAcross = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int tilesDown = (count + tilesAcross - 1) / tilesAcross;

    std::string name = "SimulatorBatch(";
    // The ids go in as requested, untrimmed, so "a" and "b" give SimulatorBatch(a+b) once the
    // bracket is closed below.
    for (std::size_t k = 0; k < formationIds.size(); ++k) name += (k == 0 ? "" : "+") + formationIds[k];
    const auto combined = std::make_shared<const StageFormationDefinition>(StageFormationDefinition{
        .FormationId = name + ")",
        .GridColumns = tilesAcross * maxColumns,
        .GridRows = tilesDown * maxRows,
        .ViewportLeft = 0.06f,
        .ViewportRight = 0.94f,
        .ViewportBottom = 0.45f,
        .ViewportTop = 0.92f,
        .CellPadding = 0.06f,
        .CameraWorldWidth = 0,
    });
    std::vector<StageFormationUnit> tiled;
    for (int k = 0; k < count; ++k) {
        // Tiles fill from the left, starting with the row nearest the player. With 3 tiles across
        // and tiles of 5 by 4 cells, formation 4 sits in tile column 1, row 1, so its unit at (2,
        // 1) moves to (7, 5). Order is renumbered over the whole batch, while the unit keeps its
        // own formation id.
        for (const StageFormationUnit& unit : unitsOf[static_cast<std::size_t>(k)]) {
            tiled.push_back({.FormationId = unit.FormationId,
                             .Order = static_cast<int>(tiled.size()) + 1,
                             .EnemyVariant = unit.EnemyVariant,
                             .GridX = k % tilesAcross * maxColumns + unit.GridX,
                             .GridY = k / tilesAcross * maxRows + unit.GridY});
        }
    }
    return TryBuildSingleWave(combined, tiled, sequence);
}

// Needs no formation table, unlike the other two sequences, and returns true unconditionally.
bool StageFormationDatabase::TryBuildInfiniteGrid(SequencePtr& sequence) {
    const auto formation = std::make_shared<const StageFormationDefinition>(StageFormationDefinition{
        .FormationId = "SimulatorInfinite5x5",
        .GridColumns = 5,
        .GridRows = 5,
        .ViewportLeft = 0.08f,
        .ViewportRight = 0.92f,
        .ViewportBottom = 0.48f,
        .ViewportTop = 0.82f,
        .CellPadding = 0.08f,
        .CameraWorldWidth = 8.8f,
    });
    std::vector<StageFormationUnit> units;
    // Fills the 5 by 5 grid row by row while the variants cycle through 1, 2, 3: t = 7 lands on
    // column 2, row 1 with variant 2.
    for (int t = 0; t < 25; ++t) {
        units.push_back({.FormationId = formation->FormationId,
                         .Order = t + 1,
                         .EnemyVariant = t % 3 + 1,
                         .GridX = t % 5,
                         .GridY = t / 5});
    }
    TryBuildSingleWave(formation, units, sequence);
    return true;
}

}  // namespace quorbit

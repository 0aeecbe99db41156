/*
 * Turns the wave and challenge tables into wave sequences, and those sequences into grid addresses
 * for combat targets. A build first lets an active simulator replace it, then selects rows, sorts
 * them by wave and feeds their formations to a sequence builder. Normal stages keep their latest
 * result in a one-entry cache, while challenge content is built anew on each call. The combat
 * cells go through the same builds as the sequences, so target indices refer to the same entries
 * as long as tables and simulator state do not change in between.
 */
#include "world/formations/StageFormationDatabase.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/numbers/NumberText.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/text/Unicode.h"
#include "progression/Stage.h"
#include "world/formations/StageFormationGridBuilder.h"
#include "world/formations/StageFormationParsing.h"
#include "world/formations/StageFormationSequenceBuilder.h"

namespace quorbit {

namespace {

using SequencePtr = StageFormationDatabase::SequencePtr;
using GridTable = DataTable<FormationGridRow>;

// Holds one stage at a time. A hit needs a non-null sequence as well as the matching number, so
// the initial INT_MIN cannot pass for a cached stage.
struct Cache {
    int stage = INT_MIN;
    SequencePtr sequence;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

ENGINE_REGISTER_STATICS(Game, &StageFormationDatabase::ResetCache);

// How a normal formation id that does not build is treated.
enum class MissingFormation { SkipWithWarning, FailWithError };

// The pieces of an id list split at '|', ',' and ';', without empty pieces; each trimmed.
std::vector<std::string_view> SplitFormationIds(std::string_view ids) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // A missing separator makes end the text's length, so start moves one past it and the loop
    // stops. In "a,,b" the second comma gives end equal to start, and nothing is added for it. The
    // pieces are views and stay valid only while the text behind ids lives.
    while (start <= ids.size()) {
        const std::size_t end = std::min(ids.find_first_of("|,;", start), ids.size());
        if (end > start) pieces.push_back(NumberText::Trim(ids.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

// Adds the waves of one row: a wave per formation id, then the boss wave one wave later. False when the
// build fails.
template <typename Row>
bool AddRowWaves(StageFormationSequenceBuilder& builder, const GridTable* grid, const Row& row,
                 MissingFormation missing) {
    std::shared_ptr<const StageFormationDefinition> formation;
    std::vector<StageFormationUnit> units;
    if (!NumberText::Trim(row.FormationIds).empty()) {
        for (std::string_view id : SplitFormationIds(row.FormationIds)) {
            if (StageFormationGridBuilder::TryBuild(grid, id, formation, units)) {
                builder.AddFormationWave(row.Wave, formation, units);
            } else if (missing == MissingFormation::SkipWithWarning) {
                engine::Log::Warning("[StageFormationDatabase] Missing formation '" + std::string(id) + "'.");
            } else {
                engine::Log::Error("[StageFormationDatabase] Missing required content formation '" + std::string(id) +
                                   "'.");
                return false;
            }
        }
    }
    const std::string_view bossId = NumberText::Trim(row.BossFormationId);
    if (bossId.empty()) return true;
    // A missing boss fails the build under either policy, even where a missing normal formation
    // would only be skipped, because the caller's policy is not consulted here.
    if (!StageFormationGridBuilder::TryBuild(grid, bossId, formation, units)) {
        engine::Log::Warning("[StageFormationDatabase] Missing boss formation '" + std::string(bossId) + "'.");
        return false;
    }
    // Only the first unit of the boss formation is used, so units must not be empty. A row of wave
    // 3 with two formation ids and a boss passes the wave numbers 3, 3 and 4 to the builder.
    builder.AddBossWave(row.Wave + 1, formation, units.front());
    return true;
}

// Steps through the rows by wave (rows of one wave in table order); false when a row fails the build,
// with the sequence left null.
template <typename Row>
bool TryBuildRows(const GridTable* grid, std::vector<const Row*> rows, MissingFormation missing,
                  SequencePtr& sequence) {
    // The sort moves pointers in this function's own vector and leaves the table's order alone,
    // which the row lookups rely on.
    std::ranges::stable_sort(rows, [](const Row* a, const Row* b) { return a->Wave < b->Wave; });
    StageFormationSequenceBuilder builder;
    for (const Row* row : rows) {
        if (!AddRowWaves(builder, grid, *row, missing)) return false;
    }
    sequence = builder.Build();
    // When every id was skipped the sequence is set but has no content, so callers must go by the
    // result and not by the pointer.
    return sequence->HasContent();
}

std::vector<const StageWaveRow*> StageRows(const DataTable<StageWaveRow>& table, int stage) {
    const std::string label = Stage::Label(stage), number = std::to_string(stage);
    std::vector<const StageWaveRow*> rows;
    for (const StageWaveRow& row : table.All()) {
        // A row may name its stage by label or by plain number; both spellings select it, and rows
        // of both kinds can be mixed within one stage.
        if (detail::EqualsIgnoringCase(row.Stage, label) || detail::EqualsIgnoringCase(row.Stage, number))
            rows.push_back(&row);
    }
    return rows;
}

// The rows of the last authored stage when it lies below the stage asked for; else none.
std::vector<const StageWaveRow*> LastStageRows(const DataTable<StageWaveRow>& table, int stage) {
    int last = 0;
    for (const StageWaveRow& row : table.All()) {
        int parsed = 0;
        if (StageFormationParsing::TryParseStage(row.Stage, parsed)) last = std::max(last, parsed);
    }
    // Only stages beyond the authored range fall back. With 40 as the last stage, 55 gets the rows
    // of 40, but a gap at 30 gets none and its build fails.
    if (last <= 0 || last >= stage) return {};
    return StageRows(table, last);
}

// The rows of the level's challenge key, in table order.
std::vector<const ChallengeRow*> ChallengeRows(int level) {
    const DataTable<ChallengeRow>* table = GameData::Table<ChallengeRow>();
    if (level <= 0 || table == nullptr) return {};
    std::vector<std::string_view> keys;
    for (const ChallengeRow& row : table->All()) {
        if (row.UsesFormationWave() && std::ranges::find(keys, row.StageKey) == keys.end())
            keys.push_back(row.StageKey);
    }
    if (keys.empty()) return {};
    // Levels count the distinct keys in order of first appearance, and levels past the end repeat
    // the last key: with three keys, level 5 gives index min(5, 3) - 1 = 2. The checks above keep
    // the index from going below 0.
    const std::string_view key = keys[static_cast<std::size_t>(std::min(level, static_cast<int>(keys.size())) - 1)];
    std::vector<const ChallengeRow*> rows;
    for (const ChallengeRow& row : table->All()) {
        if (detail::EqualsIgnoringCase(row.StageKey, key)) rows.push_back(&row);
    }
    return rows;
}

// The simulator's replacement of every stage and content build; none when it replaces nothing.
std::optional<bool> TrySimulatorBuild(SequencePtr& sequence) {
    // No value tells the caller to go on with the authored tables, whereas false is a final
    // failure that must not fall back to them.
    if (!SimulatorRuntime::Active()) return std::nullopt;
    if (SimulatorRuntime::InfiniteMode()) return StageFormationDatabase::TryBuildInfiniteGrid(sequence);
    if (!SimulatorRuntime::FormationMode()) return std::nullopt;
    const std::vector<std::string>& batch = SimulatorRuntime::FormationBatch();
    // A batch of one or none is not read at all; the selected formation id decides instead.
    if (batch.size() < 2)
        return StageFormationDatabase::TryBuildFormation(SimulatorRuntime::SelectedFormationId(), sequence);
    return StageFormationDatabase::TryBuildFormationBatch(batch, sequence);
}

}  // namespace

bool StageFormationDatabase::TryBuild(int stage, SequencePtr& sequence) {
    sequence.reset();
    // This runs before the cache is read or written, so a simulated sequence never gets stored as
    // a stage's own and a cached stage never hides the simulator's choice.
    if (const std::optional<bool> simulated = TrySimulatorBuild(sequence)) return *simulated;
    Cache& cache = TheCache();
    if (stage == cache.stage && cache.sequence) {
        sequence = cache.sequence;
        return true;
    }
    const DataTable<StageWaveRow>* waves = GameData::Table<StageWaveRow>();
    const GridTable* grid = GameData::Table<FormationGridRow>();
    if (waves == nullptr || waves->Count() == 0 || grid == nullptr || grid->Count() == 0) return false;
    std::vector<const StageWaveRow*> rows = StageRows(*waves, stage);
    if (rows.empty()) rows = LastStageRows(*waves, stage);
    if (rows.empty()) return false;
    if (!TryBuildRows(grid, std::move(rows), MissingFormation::SkipWithWarning, sequence)) return false;
    // The key is the stage asked for, not the one whose rows were used, so a stage that fell back
    // to earlier rows also hits next time. Failed builds return before this and leave the previous
    // entry in place.
    cache = {stage, sequence};
    return true;
}

bool StageFormationDatabase::TryBuildContent(ContentType content, int level, SequencePtr& sequence) {
    sequence.reset();
    if (SimulatorRuntime::Active()) {
        if (const std::optional<bool> simulated = TrySimulatorBuild(sequence)) return *simulated;
        // With the simulator active but replacing nothing, the content type is ignored and the
        // level is played as a normal stage.
        return TryBuild(level, sequence);
    }
    const GridTable* grid = GameData::Table<FormationGridRow>();
    if (grid == nullptr || content != ContentType::Challenge || grid->Count() == 0) return false;
    std::vector<const ChallengeRow*> rows = ChallengeRows(level);
    if (rows.empty()) return false;
    return TryBuildRows(grid, std::move(rows), MissingFormation::FailWithError, sequence);
}

bool StageFormationDatabase::TryBuildCombatCells(ContentType content, int stage, std::span<CombatCellAddress> cells) {
    if (cells.empty()) return false;
    SequencePtr sequence;
    const bool built = content == ContentType::Challenge ? TryBuildContent(content, stage, sequence)
                       : content == ContentType::Idle    ? TryBuild(stage, sequence)
                                                         : false;
    if (!built) return false;
    bool written = false;
    const std::vector<StageFormationWave>& waves = sequence->Waves();
    for (std::size_t w = 0; w < waves.size(); ++w) {
        int ordinal = 0;
        const StageFormationDefinition* previous = nullptr;
        for (const StageFormationEntry& entry : waves[w].Entries()) {
            if (entry.IsBoss()) continue;
            // Counts runs of entries that share a formation, compared by pointer: A, A, B gives 1,
            // 1, 2. The count restarts in each wave, and bosses are skipped before this, so they
            // do not end a run.
            if (entry.Formation() != previous) ++ordinal;
            previous = entry.Formation();
            const StageFormationDefinition* formation = entry.Formation();
            const StageFormationUnit* unit = entry.Unit();
            // Entries past the end of the span are passed over, so a short span is filled partly
            // and cells without an entry keep what they held.
            if (entry.TargetIndex() >= static_cast<int>(cells.size()) || formation == nullptr || unit == nullptr)
                continue;
            cells[static_cast<std::size_t>(entry.TargetIndex())] = CombatCellAddress{
                CombatGridGroup(stage, static_cast<int>(w), ordinal, formation->FormationId), unit->GridX, unit->GridY,
                std::max(1, formation->GridColumns), std::max(1, formation->GridRows)};
            written = true;
        }
    }
    return written;
}

int StageFormationDatabase::CombatGridGroup(int stage, int wavePosition, int formationOrdinal,
                                            std::string_view formationId) {
    // The hash is unsigned so that overflow wraps instead of being undefined. Stage 1, wave
    // position 0 and ordinal 1 run 17, 528, 16368, 507409 before the id is mixed in. Changing the
    // order of the parts changes every group number.
    std::uint32_t h = 17;
    const auto mix = [&h](std::uint32_t value) { h = h * 31u + value; };
    mix(static_cast<std::uint32_t>(stage));
    mix(static_cast<std::uint32_t>(wavePosition));
    mix(static_cast<std::uint32_t>(formationOrdinal));
    for (char32_t c : engine::Unicode::ToCodePoints(formationId)) {
        if (c < 0x10000) {
            mix(c);
        } else {
            // Code points above the 16-bit range are mixed as their two UTF-16 surrogates: 0x1F600
            // adds 0xD83D and then 0xDE00. The hash thus runs over UTF-16 units, whatever encoding
            // the id is stored in.
            mix(0xD800u + ((c - 0x10000u) >> 10));
            mix(0xDC00u + ((c - 0x10000u) & 0x3FFu));
        }
    }
    // Raising 0 to 1 means a group is never 0. Hashes above the largest int come out negative, so
    // a sign test cannot tell whether a group is valid.
    return static_cast<int>(h <= 1u ? 1u : h);
}

// Only the cache's own reference is dropped; callers that still hold the sequence keep it alive.
void StageFormationDatabase::ResetCache() { TheCache() = Cache{}; }

}  // namespace quorbit

/*
 * Reads a challenge row by one of three column lists and joins two of them for JSON. LoadCsv picks
 * the list anew for each line, so the header cells must come with every line. Once a row is
 * filled, its layout is no longer known; a StageKey that is not blank marks it as a stage-wave
 * row.
 */
#include "core/data/rows/ChallengeRow.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/data/GameDataCsv.h"
#include "core/numbers/NumberText.h"

namespace quorbit {

using namespace CsvRowUtil;

namespace {

// The clamp acts before the range check, which sees the stored value: "-3" becomes 1 and passes,
// while "65" stays 65 and is refused.
int ParseWave(std::string_view cell) { return std::max(1, ParseInt(cell)); }

constexpr Column<ChallengeRow> kStageWave[] = {
    {"StageKey", &ChallengeRow::StageKey},
    // The boss wave is numbered one past its row's, which the largest integer would overflow.
    {.name = "Wave", .target = Parsed(&ChallengeRow::Wave, &ParseWave), .range = ValueRange::AtMost(64)},
    {"FormationIds", &ChallengeRow::FormationIds},
    {"BossFormationId", &ChallengeRow::BossFormationId},
};

constexpr Column<ChallengeRow> kFormationIds[] = {
    {"FormationIds", &ChallengeRow::FormationIds},
};

constexpr Column<ChallengeRow> kEnemyCounts[] = {
    {"Stage", &ChallengeRow::Stage},
    // Together the targets the level spawns.
    {.name = "Enemy1Value", .target = &ChallengeRow::Enemy1Value, .range = ValueRange::AtMost(1024)},
    {.name = "Enemy2Value", .target = &ChallengeRow::Enemy2Value, .range = ValueRange::AtMost(1024)},
    {.name = "Enemy3Value", .target = &ChallengeRow::Enemy3Value, .range = ValueRange::AtMost(1024)},
    {"EnemyType", &ChallengeRow::EnemyType},
    {"LimitTime", &ChallengeRow::LimitTime},
    {"ClearReward", &ChallengeRow::ClearReward},
};

// The third cell is tested too because an enemy-counts header can also begin with "Stage".
std::span<const Column<ChallengeRow>> LayoutOf(const CsvCells& headers) {
    if (detail::EqualsIgnoringCase(Cell(headers, 0), "Stage") &&
        detail::EqualsIgnoringCase(Cell(headers, 2), "FormationIds"))
        return kStageWave;
    if (detail::EqualsIgnoringCase(Cell(headers, 0), "FormationIds")) return kFormationIds;
    return kEnemyCounts;
}

}  // namespace

std::string ChallengeRow::Id() const {
    // The formation-ids layout fills no Stage, which stays 0, so all its CSV rows share the key
    // "FormationIds".
    if (!UsesFormationWave()) return Stage <= 0 ? "FormationIds" : std::to_string(Stage);
    return StageKey + ":" + std::to_string(Wave);
}

std::span<const Column<ChallengeRow>> ChallengeRow::Schema() {
    // The fields of every layout; the formation-ids layout's one column is also the stage-wave layout's.
    static const std::vector<Column<ChallengeRow>> columns = [] {
        // Joined on the first call and kept from then on, since the returned span points into this
        // vector.
        std::vector<Column<ChallengeRow>> all(std::begin(kEnemyCounts), std::end(kEnemyCounts));
        all.insert(all.end(), std::begin(kStageWave), std::end(kStageWave));
        return all;
    }();
    return columns;
}

void ChallengeRow::LoadCsv(const CsvCells& headers, const CsvCells& cells, const RowSite& site) {
    GameDataCsv::ReadColumns(*this, LayoutOf(headers), headers, cells, site);
}

bool ChallengeRow::UsesFormationWave() const { return !NumberText::Trim(StageKey).empty(); }

int ChallengeRow::TotalEnemies() const {
    // Each count is clamped by itself so that a negative one takes nothing from the others: 5, -2
    // and 3 give 8. With the range check's 1024 for each, the sum stays within 3072.
    return std::max(0, Enemy1Value) + std::max(0, Enemy2Value) + std::max(0, Enemy3Value);
}

}  // namespace quorbit

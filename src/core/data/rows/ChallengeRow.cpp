#include "core/data/rows/ChallengeRow.h"

#include <algorithm>

#include "core/data/CsvRowUtil.h"
#include "core/numbers/NumberText.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string ChallengeRow::Id() const {
    if (!UsesFormationWave()) return Stage <= 0 ? "FormationIds" : std::to_string(Stage);
    return StageKey + ":" + std::to_string(Wave);
}

void ChallengeRow::LoadCsv(const CsvCells& headers, const CsvCells& cells) {
    bool stageWave = detail::EqualsIgnoringCase(Cell(headers, 0), "Stage") &&
                     detail::EqualsIgnoringCase(Cell(headers, 2), "FormationIds");
    if (stageWave) {
        StageKey = Cell(cells, 0);
        Wave = std::max(1, ParseInt(Cell(cells, 1)));
        FormationIds = Cell(cells, 2);
        BossFormationId = Cell(cells, 3);
    } else if (detail::EqualsIgnoringCase(Cell(headers, 0), "FormationIds")) {
        FormationIds = Cell(cells, 0);
    } else {
        Stage = ParseInt(Cell(cells, 0));
        Enemy1Value = ParseInt(Cell(cells, 1));
        Enemy2Value = ParseInt(Cell(cells, 2));
        Enemy3Value = ParseInt(Cell(cells, 3));
        EnemyType = Cell(cells, 4);
        LimitTime = ParseFloat(Cell(cells, 5));
        ClearReward = ParseInt(Cell(cells, 6));
    }
}

bool ChallengeRow::UsesFormationWave() const { return !NumberText::Trim(StageKey).empty(); }

int ChallengeRow::TotalEnemies() const {
    return std::max(0, Enemy1Value) + std::max(0, Enemy2Value) + std::max(0, Enemy3Value);
}

}  // namespace quorbit

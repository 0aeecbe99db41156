#pragma once
// Challenge mode stage; table "Challenge" in one of three layouts, chosen from the header line:
// stage-wave ("Stage", _, "FormationIds"), formation ids ("FormationIds") or enemy counts (anything else).

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct ChallengeRow {
    int Stage = 0;
    std::string StageKey;
    int Wave = 0;
    int Enemy1Value = 0;
    int Enemy2Value = 0;
    int Enemy3Value = 0;
    std::string EnemyType;
    float LimitTime = 0;  // seconds
    int ClearReward = 0;
    std::string FormationIds;
    std::string BossFormationId;

    // "StageKey:Wave" in the stage-wave layout; else Stage, or "FormationIds" when Stage ≤ 0.
    std::string Id() const;
    // Every layout's fields, for JSON; a stage-wave Wave below 1 reads as 1 in either reader. Wave is at most
    // 64, each enemy value at most 1024.
    static std::span<const Column<ChallengeRow>> Schema();
    // Reads the line by the layout its header line names.
    void LoadCsv(const CsvCells& headers, const CsvCells& cells, const RowSite& site);

    bool UsesFormationWave() const;
    int TotalEnemies() const;
};

}  // namespace quorbit

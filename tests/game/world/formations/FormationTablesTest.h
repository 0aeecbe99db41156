#pragma once
// Tests over small design tables written into a temporary assets folder: the stage-wave table, one
// formation file per id under "Waves" and the challenge table, loaded as the start-up schedule does.

#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {

class FormationTablesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }

    // Data lines "Stage,Wave,FormationIds,BossFormationId".
    void StageWaves(const std::string& lines) const {
        assets_.Set("Data/Stage_Wave", "Stage,Wave,FormationIds,BossFormationId\n" + lines);
    }
    // Data lines "Row,C1,C2,…" of the formation's file; canvas and scale are the defaults.
    void Formation(const std::string& id, const std::string& cellHeader, const std::string& rows) const {
        std::string text = "FormationId,Canvas,Scale,Row," + cellHeader + "\n";
        for (std::size_t start = 0; start < rows.size();) {
            const std::size_t end = std::min(rows.find('\n', start), rows.size());
            text += "_,,," + rows.substr(start, end - start) + "\n";
            start = end + 1;
        }
        assets_.Set("Data/Waves/" + id, text);
    }
    // Data lines "StageKey,Wave,FormationIds,BossFormationId".
    void Challenges(const std::string& lines) const {
        assets_.Set("Data/Challenge", "Stage,Wave,FormationIds,BossFormationId\n" + lines);
    }
    static void LoadTables() {
        GameData::LoadOptional<StageWaveRow>("Stage_Wave");
        GameData::AppendFolder<FormationGridRow>("Waves");
        GameData::LoadOptional<ChallengeRow>("Challenge");
    }

    testing_support::AssetFolder assets_;
};

}  // namespace quorbit

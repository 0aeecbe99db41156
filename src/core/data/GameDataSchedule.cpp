/*
 * Loads the design tables in a fixed order, each required to have rows before the next one starts,
 * then checks the core rows. Progress is reported only after a table passes, so an exception
 * leaves the count at the last good table.
 */
#include "core/data/GameDataSchedule.h"

#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/DailyCheckRow.h"
#include "core/data/rows/EngineRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/IAPRow.h"
#include "core/data/rows/LeaderboardRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/WeaponRow.h"

namespace quorbit::GameDataSchedule {
namespace {

using Progress = std::function<void(int, int)>;

template <CsvTableRow T>
void LoadTable(const std::string& tableName, int loaded, const Progress& onProgress) {
    GameData::Load<T>(tableName);
    // Load merely logs a missing source or an empty table; this check makes a table without rows
    // stop the start-up.
    GameDataRequirements::RequireTable<T>(tableName);
    onProgress(loaded, TableCount);
}

template <CsvTableRow T>
void AppendFolder(const std::string& folderName, int loaded, const Progress& onProgress) {
    // Unlike Load, this adds to the rows T already has, so a second run without a reset in between
    // appends the folder's rows again.
    GameData::AppendFolder<T>(folderName);
    GameDataRequirements::RequireTable<T>(folderName);
    onProgress(loaded, TableCount);
}

}  // namespace

void LoadAll(const Progress& onProgress) {
    // Each call passes the number before its increment, so Content reports 1 and Leaderboard 15.
    // TableCount has to equal that last number for the bar to fill this step's share exactly.
    int loaded = 1;
    LoadTable<ContentRow>("Content", loaded++, onProgress);
    LoadTable<ContentPatternRow>("Content_Pattern", loaded++, onProgress);
    LoadTable<StageWaveRow>("Stage_Wave", loaded++, onProgress);
    AppendFolder<FormationGridRow>("Waves", loaded++, onProgress);
    LoadTable<ChallengeRow>("Challenge", loaded++, onProgress);
    LoadTable<MilkyWayRow>("MilkyWay", loaded++, onProgress);
    LoadTable<WeaponRow>("Weapon", loaded++, onProgress);
    LoadTable<IAPRow>("IAP", loaded++, onProgress);
    LoadTable<MedalRow>("Medal", loaded++, onProgress);
    LoadTable<SkinRow>("Skin", loaded++, onProgress);
    LoadTable<EngineRow>("Engine", loaded++, onProgress);
    LoadTable<PassSeasonQuestRow>("Pass_Season_Quest", loaded++, onProgress);
    LoadTable<DailyCheckRow>("Daily_Check", loaded++, onProgress);
    LoadTable<PassSeasonRewardRow>("Pass_Season_Reward", loaded++, onProgress);
    LoadTable<LeaderboardRow>("Leaderboard", loaded++, onProgress);
    // Comes last because it reads several tables together: Content, Content_Pattern, Skin and
    // Weapon. Progress has already reported the final table by then.
    GameDataRequirements::ValidateCoreRows();
}

}  // namespace quorbit::GameDataSchedule

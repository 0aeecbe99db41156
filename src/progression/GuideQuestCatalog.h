#pragma once
// The guide quests of the design table "Data/Guide_Quest": CSV with a header row; columns found by header
// name (trimmed, ignoring case), other columns ignored, a missing column read as empty. Ids starting with
// "R" (ignoring case) form the repeat track, every other id the normal track, each in file order; rows
// with a blank id are skipped. Conditions are "type:target:goal:mode" joined by "|", mode "highest"
// (ignoring case) or anything else for accumulate.

#include <string_view>
#include <vector>

#include "core/data/CsvRowUtil.h"
#include "framework/idle/GuideQuestDefinition.h"

namespace quorbit {

struct GuideQuestCatalog {
    static constexpr std::string_view ResourcePath = "Data/Guide_Quest";
    // The reward that lets the player pick the type of one grade-B weapon.
    static constexpr std::string_view WeaponSelectionReward = "weapon_select_b";

    std::vector<halvicorn::GuideQuestDefinitionPtr> Normal;
    std::vector<halvicorn::GuideQuestDefinitionPtr> Repeat;

    // The table from the shared resource cache; throws GameDataError "Missing required guide quest data
    // 'Data/Guide_Quest'." without it, or Parse's error.
    static GuideQuestCatalog Load();
    // Throws GameDataError for a table without data rows, a condition without exactly four parts, a goal
    // that is no 64-bit integer, a row without reward type or positive amount, or an empty track.
    static GuideQuestCatalog Parse(std::string_view text);
    // The rows of raw cells after dropping a leading byte-order mark: commas end cells and CR, LF or CR LF
    // end rows outside quotes, a doubled quote inside quotes is one quote, and the text's end closes the
    // last cell and row (a trailing line break gives a last row of one empty cell).
    static std::vector<CsvCells> ParseCsv(std::string_view text);

    // The quest's reward is WeaponSelectionReward, ignoring case.
    static bool IsWeaponSelection(const halvicorn::GuideQuestDefinition& quest);
};

}  // namespace quorbit

/*
 * Turns a JSON array of objects into typed rows by matching member names against the columns of
 * the row type. Values are first reduced to text, so a number and the same number in quotes take
 * one path through ReadColumn. Once an object's members are read, its derived fields are computed
 * and its ranges checked. The rows are returned only at the end, so an exception anywhere discards
 * those already read.
 */
#include "core/data/GameDataJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/data/RowRanges.h"
#include "core/data/rows/BossRow.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/DailyCheckRow.h"
#include "core/data/rows/EngineRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/IAPRow.h"
#include "core/data/rows/InvasionRow.h"
#include "core/data/rows/LeaderboardRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/MonsterStatRow.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/TrainingCoinRow.h"
#include "core/data/rows/TrainingUpgradeRow.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/json/JsonText.h"
namespace quorbit::GameDataJson {
namespace {

// Scalars are read through their text with the same cell readers as CSV.
std::string ScalarText(const nlohmann::json& value) {
    // Strings are taken without dump(), which would keep the surrounding quotes and escapes as
    // part of the cell.
    if (value.is_string()) return value.get<std::string>();
    // A null reads like an empty CSV cell instead of as the word "null".
    if (value.is_null()) return {};
    return value.dump();
}

// A list field takes the elements of an array (none from anything else), any other field the value's text.
std::vector<std::string> FieldTexts(const nlohmann::json& value, bool list) {
    // A plain field gets exactly one text, even for null, which gives one empty text.
    if (!list) return {ScalarText(value)};
    std::vector<std::string> texts;
    // [1, null, 3] gives three texts with the second empty, so later elements keep their
    // positions; a bare 5 gives none.
    if (value.is_array()) {
        for (const auto& element : value) texts.push_back(ScalarText(element));
    }
    return texts;
}

template <typename Row>
void ReadRow(const nlohmann::json& object, Row& row, const RowSite& site) {
    // The loop follows the object's members, so a column the object does not mention keeps the
    // row's default and a member matching no column is skipped. nlohmann::json iterates keys in
    // sorted order, not file order: of "Level" and "level", both matching one column, "level" is
    // read last.
    for (const auto& [key, value] : object.items()) {
        for (const Column<Row>& column : Row::Schema()) {
            // Unnamed columns are passed over first, or a member with an empty key would match
            // them.
            if (column.name.empty() || !detail::EqualsIgnoringCase(key, column.name)) continue;
            bool list = std::holds_alternative<std::vector<int> Row::*>(column.target);
            ReadColumn(row, column, FieldTexts(value, list), site);
            break;
        }
    }
    // Runs after the whole object, since members arrive in key order and a derived field may need
    // several of them; the range check then sees the finished row.
    DeriveFields(row);
    RequireRanges(row, Row::Schema(), site);
}

}  // namespace

template <ColumnRow T>
std::vector<T> ReadRows(std::string_view text, std::string_view tableName) {
    const auto document = engine::ParseJsonText<nlohmann::json>(text);
    std::vector<T> rows;
    // A document that is just null counts as a table without rows, not as an error.
    if (document.is_null()) return rows;
    if (!document.is_array()) throw std::runtime_error("JSON table is not an array of rows");
    for (const auto& element : document) {
        if (!element.is_object()) throw std::runtime_error("JSON table row is not an object");
        T row;
        // Every object read so far is in rows, so the size plus one is this object's position: the
        // third one is reported as row 3.
        ReadRow(element, row, RowSite{tableName, "row", rows.size() + 1});
        rows.push_back(std::move(row));
    }
    return rows;
}

// The template body lives in this source file, so other files can link only against the row types
// instantiated here; a new row type read from JSON needs its own line.
template std::vector<BossRow> ReadRows<BossRow>(std::string_view text, std::string_view tableName);
template std::vector<ChallengeRow> ReadRows<ChallengeRow>(std::string_view text, std::string_view tableName);
template std::vector<ContentPatternRow> ReadRows<ContentPatternRow>(std::string_view text, std::string_view tableName);
template std::vector<ContentRow> ReadRows<ContentRow>(std::string_view text, std::string_view tableName);
template std::vector<DailyCheckRow> ReadRows<DailyCheckRow>(std::string_view text, std::string_view tableName);
template std::vector<EngineRow> ReadRows<EngineRow>(std::string_view text, std::string_view tableName);
template std::vector<FormationGridRow> ReadRows<FormationGridRow>(std::string_view text, std::string_view tableName);
template std::vector<IAPRow> ReadRows<IAPRow>(std::string_view text, std::string_view tableName);
template std::vector<InvasionRow> ReadRows<InvasionRow>(std::string_view text, std::string_view tableName);
template std::vector<LeaderboardRow> ReadRows<LeaderboardRow>(std::string_view text, std::string_view tableName);
template std::vector<MedalRow> ReadRows<MedalRow>(std::string_view text, std::string_view tableName);
template std::vector<MilkyWayRow> ReadRows<MilkyWayRow>(std::string_view text, std::string_view tableName);
template std::vector<MonsterStatRow> ReadRows<MonsterStatRow>(std::string_view text, std::string_view tableName);
template std::vector<PassSeasonQuestRow> ReadRows<PassSeasonQuestRow>(std::string_view text,
                                                                      std::string_view tableName);
template std::vector<PassSeasonRewardRow> ReadRows<PassSeasonRewardRow>(std::string_view text,
                                                                        std::string_view tableName);
template std::vector<SkinRow> ReadRows<SkinRow>(std::string_view text, std::string_view tableName);
template std::vector<StageWaveRow> ReadRows<StageWaveRow>(std::string_view text, std::string_view tableName);
template std::vector<TrainingCoinRow> ReadRows<TrainingCoinRow>(std::string_view text, std::string_view tableName);
template std::vector<TrainingUpgradeRow> ReadRows<TrainingUpgradeRow>(std::string_view text,
                                                                      std::string_view tableName);
template std::vector<UpgradeRow> ReadRows<UpgradeRow>(std::string_view text, std::string_view tableName);
template std::vector<WeaponRow> ReadRows<WeaponRow>(std::string_view text, std::string_view tableName);
}  // namespace quorbit::GameDataJson

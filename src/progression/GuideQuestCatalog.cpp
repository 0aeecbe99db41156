#include "progression/GuideQuestCatalog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/data/GameDataCsv.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/SplitText.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TextAssetLoader.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestCondition;
using halvicorn::GuideQuestDefinition;
using halvicorn::GuideQuestProgressMode;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Fail(const std::string& message) { throw GameDataError(message); }

// The cells of one row by header name; a column the header lacks reads empty.
class Columns {
public:
    explicit Columns(const CsvCells& header) : header_(header) {}

    std::string_view Cell(const CsvCells& row, std::string_view name) const {
        for (std::size_t i = 0; i < header_.size() && i < row.size(); ++i) {
            if (detail::EqualsIgnoringCase(NumberText::Trim(header_[i]), name)) return NumberText::Trim(row[i]);
        }
        return {};
    }

private:
    const CsvCells& header_;
};

GuideQuestCondition ReadCondition(const std::string& id, std::string_view text) {
    const std::vector<std::string_view> parts = SplitText(text, ':');
    if (parts.size() != 4) Fail("Guide quest '" + id + "' has invalid condition '" + std::string(text) + "'.");
    const std::string_view goalText = NumberText::Trim(parts[2]);
    const std::optional<std::int64_t> goal = NumberText::ParseInt64(goalText);
    if (!goal) Fail("Guide quest '" + id + "' has invalid goal '" + std::string(goalText) + "'.");
    const GuideQuestProgressMode mode = detail::EqualsIgnoringCase(NumberText::Trim(parts[3]), "highest")
                                            ? GuideQuestProgressMode::Highest
                                            : GuideQuestProgressMode::Accumulate;
    return GuideQuestCondition(parts[0], parts[1], *goal, mode);
}

bool IsRepeatId(std::string_view id) { return !id.empty() && (id.front() == 'R' || id.front() == 'r'); }

}  // namespace

std::vector<CsvCells> GuideQuestCatalog::ParseCsv(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    return GameDataCsv::ParseCsv(text);
}

GuideQuestCatalog GuideQuestCatalog::Parse(std::string_view text) {
    const std::vector<CsvCells> rows = ParseCsv(text);
    if (rows.size() < 2) Fail("Guide_Quest.csv has no data rows.");
    const Columns columns(rows.front());
    GuideQuestCatalog catalog;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvCells& row = rows[r];
        const std::string id(columns.Cell(row, "QuestId"));
        if (id.empty()) continue;
        std::vector<GuideQuestCondition> conditions;
        for (const std::string_view condition : SplitText(columns.Cell(row, "Conditions"), '|'))
            conditions.push_back(ReadCondition(id, NumberText::Trim(condition)));
        const std::int64_t amount = NumberText::ParseInt64(columns.Cell(row, "RewardAmount")).value_or(0);
        const bool repeat = IsRepeatId(id);
        auto definition = std::make_shared<const GuideQuestDefinition>(
            id, columns.Cell(row, "Description"), repeat, std::move(conditions),
            halvicorn::RewardEntry(columns.Cell(row, "RewardType"), amount, ""));
        if (!definition->IsValid()) Fail("Guide quest '" + id + "' is invalid.");
        (repeat ? catalog.Repeat : catalog.Normal).push_back(std::move(definition));
    }
    if (catalog.Normal.empty() || catalog.Repeat.empty())
        Fail("Guide quest data requires both normal and repeat tracks.");
    return catalog;
}

bool GuideQuestCatalog::IsWeaponSelection(const GuideQuestDefinition& quest) {
    return detail::EqualsIgnoringCase(quest.Reward().Type(), WeaponSelectionReward);
}

GuideQuestCatalog GuideQuestCatalog::Load() {
    const Asset<engine::TextAsset> asset = ResourceManager::GetShared<engine::TextAsset>(std::string(ResourcePath));
    if (!asset) Fail("Missing required guide quest data 'Data/Guide_Quest'.");
    return Parse(asset->text);
}

}  // namespace quorbit

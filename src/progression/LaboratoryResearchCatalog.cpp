/*
 * Loads the research table from a text asset, checks it, and serves it by list or by id. All
 * parses on first use and keeps the rows; Get searches them. Parse splits the text into lines, and
 * ReadRow passes each line's cells through a RowReader that turns them into typed fields. Every
 * fault ends in Fail, which throws, so no partly read table is ever returned.
 */
#include "progression/LaboratoryResearchCatalog.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/data/GameDataRequirements.h"
#include "core/data/SplitText.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TextAssetLoader.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

constexpr std::size_t ColumnCount = 9;

// Empty means not loaded yet, which All uses to decide whether to read the asset.
std::optional<std::vector<LaboratoryResearchDefinition>>& Loaded() {
    static std::optional<std::vector<LaboratoryResearchDefinition>> loaded;
    return loaded;
}

ENGINE_REGISTER_STATICS(Game, &LaboratoryResearchCatalog::ResetStatics);

[[noreturn]] void Fail(const std::string& message) { throw GameDataError("[LaboratoryResearch] " + message); }

// The cells of one line, read in column order, each failure naming the line.
class RowReader {
public:
    // The cells are views, so the text they were cut from must outlive the reader.
    RowReader(std::vector<std::string_view> cells, int line) : cells_(std::move(cells)), line_(line) {}

    // Each read moves on by one cell without a bounds check. ReadRow makes this valid by requiring
    // nine cells first and reading exactly nine.
    std::string_view Text() { return NumberText::Trim(cells_[next_++]); }

    int Integer() {
        const std::string_view cell = Text();
        const std::optional<std::int32_t> value = NumberText::ParseInt32(cell);
        if (!value) Fail("Invalid integer '" + std::string(cell) + "' at row " + std::to_string(line_) + ".");
        return *value;
    }

    double Number() {
        const std::string_view cell = Text();
        const std::optional<double> value = NumberText::ParseDouble(cell);
        // Infinity and NaN are refused even if they parse, since one such cell would spoil every
        // total it enters.
        if (!value || !std::isfinite(*value))
            Fail("Invalid number '" + std::string(cell) + "' at row " + std::to_string(line_) + ".");
        return *value;
    }

    template <typename E>
    E Member(std::string_view typeName) {
        const std::string_view cell = Text();
        const std::optional<E> value = TryParseEnumName<E>(cell);
        if (!value) {
            Fail("Invalid " + std::string(typeName) + " '" + std::string(cell) + "' at row " + std::to_string(line_) +
                 ".");
        }
        return *value;
    }

private:
    std::vector<std::string_view> cells_;
    std::size_t next_ = 0;
    int line_;
};

LaboratoryResearchDefinition ReadRow(std::string_view line, int number) {
    std::vector<std::string_view> cells = SplitText(line, ',');
    // Cells after the ninth are accepted and ignored.
    if (cells.size() < ColumnCount) Fail("Invalid row " + std::to_string(number) + ": expected 9 columns.");
    RowReader reader(std::move(cells), number);
    LaboratoryResearchDefinition row;
    // The order of these reads is the column order of the table; swapping two of them would fill
    // the wrong fields.
    row.Id = std::string(reader.Text());
    if (row.Id.empty()) Fail("Empty value at row " + std::to_string(number) + ".");
    row.Currency = reader.Member<LaboratoryCurrencyType>("LaboratoryCurrencyType");
    row.Column = reader.Integer();
    row.Row = reader.Integer();
    row.Stat = reader.Member<LaboratoryResearchStat>("LaboratoryResearchStat");
    row.ValueMode = reader.Member<LaboratoryResearchValueMode>("LaboratoryResearchValueMode");
    row.BaseValue = reader.Number();
    row.RowMultiplier = reader.Number();
    row.FixedValue = reader.Number();
    return row;
}

}  // namespace

std::vector<LaboratoryResearchDefinition> LaboratoryResearchCatalog::Parse(std::string_view text) {
    // The lines and cells are views into this copy, so it has to live until the loop ends.
    // Dropping carriage returns lets both line-ending styles read alike.
    std::string lines(text);
    std::erase(lines, '\r');
    std::vector<LaboratoryResearchDefinition> rows;
    std::unordered_set<std::string> ids;
    int number = 0;
    for (const std::string_view line : SplitText(lines, '\n')) {
        if (++number == 1 || NumberText::Trim(line).empty()) continue;
        LaboratoryResearchDefinition row = ReadRow(line, number);
        // The id is copied into the set while the row still owns it, before the move below.
        if (!ids.insert(row.Id).second) Fail("Duplicate id '" + row.Id + "'.");
        rows.push_back(std::move(row));
    }
    if (rows.size() != ResearchCount) Fail("Expected 15 research rows, found " + std::to_string(rows.size()) + ".");
    return rows;
}

const std::vector<LaboratoryResearchDefinition>& LaboratoryResearchCatalog::All() {
    if (!Loaded()) {
        const Asset<engine::TextAsset> asset = ResourceManager::GetShared<engine::TextAsset>(std::string(ResourcePath));
        if (!asset) Fail("Missing Resources/Data/Laboratory_Research.csv.");
        // Assigned only after Parse returns; if it throws, nothing is stored and the next call
        // tries again.
        Loaded() = Parse(asset->text);
    }
    return *Loaded();
}

const LaboratoryResearchDefinition& LaboratoryResearchCatalog::Get(std::string_view id) {
    for (const LaboratoryResearchDefinition& research : All()) {
        if (research.Id == id) return research;
    }
    // Fail does not return, so no value is needed after it.
    Fail("Missing research id '" + std::string(id) + "'.");
}

// Ends the life of every row, so references and pointers obtained from All or Get must not be used
// afterwards.
void LaboratoryResearchCatalog::ResetStatics() { Loaded().reset(); }

}  // namespace quorbit

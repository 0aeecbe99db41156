#pragma once
// Registry of the design tables: one DataTable per row type, loaded from a pluggable source.
// Tables are replaced whole; after start-up the game only reads them.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/data/DataTable.h"
#include "core/data/GameDataCsv.h"
#include "core/data/GameDataJson.h"
#include "core/data/IGameDataSource.h"
#include "core/numbers/NumberText.h"
#include "engine/core/Log.h"

namespace quorbit {

class GameData {
public:
    static void SetSource(std::shared_ptr<IGameDataSource> source);

    // Loads a table and registers it for T, warning when it is empty.
    template <CsvTableRow T>
    static void Load(const std::string& tableName) {
        LoadTable<T>(tableName, true);
    }
    // Loads a table that may be empty.
    template <CsvTableRow T>
    static void LoadOptional(const std::string& tableName) {
        LoadTable<T>(tableName, false);
    }
    // Registers T's table from the source's text (empty when none); without a source logs an error and
    // leaves T's registration as it was, and so does a row refused by its ranges (GameDataError).
    template <CsvTableRow T>
    static void LoadTable(const std::string& tableName, bool warnWhenEmpty);
    // Adds the rows of every file of a folder to T's table; no effect when the folder has no files, or when
    // a row is refused by its ranges (GameDataError).
    template <CsvTableRow T>
    static void AppendFolder(const std::string& folderName);

    // T's table; null when T was never loaded.
    template <TableRow T>
    static const DataTable<T>* Table();
    // The row with that id; null when the table is missing or the id is empty or unknown.
    template <TableRow T>
    static const T* Get(std::string_view id);

    // JSON when the text looks like JSON after a byte-order mark and blanks, else CSV; refused cells name
    // tableName.
    template <CsvTableRow T>
    static std::vector<T> ParseRows(std::string_view text, std::string_view tableName);
    // True for "{…" and for "[" followed (after white space) by "{" or "]".
    static bool IsLikelyJson(std::string_view text);

    static void ResetStatics();

private:
    static IGameDataSource* Source();
    static std::shared_ptr<void>& Slot(std::type_index type);
    static std::string_view TrimLeadingForJson(std::string_view text);
    // Line breaks (CR LF counting once) in a text of blanks, so CSV lines keep their numbers once trimmed.
    static std::size_t LineBreaks(std::string_view blanks);
};

template <CsvTableRow T>
void GameData::LoadTable(const std::string& tableName, bool warnWhenEmpty) {
    IGameDataSource* source = Source();
    if (source == nullptr) {
        engine::Log::Error("[GameData] source not set");
        return;
    }
    std::optional<std::string> text = source->LoadTableJson(tableName);
    std::vector<T> rows = text && !text->empty() ? ParseRows<T>(*text, tableName) : std::vector<T>{};
    if (rows.empty() && warnWhenEmpty) engine::Log::Warning("[GameData] table '" + tableName + "' loaded empty");
    Slot(typeid(T)) = std::make_shared<DataTable<T>>(std::move(rows));
}

template <CsvTableRow T>
void GameData::AppendFolder(const std::string& folderName) {
    IGameDataSource* source = Source();
    if (source == nullptr) {
        engine::Log::Error("[GameData] source not set");
        return;
    }
    auto* folderSource = dynamic_cast<IGameDataFolderSource*>(source);
    if (folderSource == nullptr) return;
    std::vector<std::string> texts = folderSource->LoadTableFolderJson(folderName);
    if (texts.empty()) return;
    std::vector<T> rows;
    if (const DataTable<T>* current = Table<T>()) rows = current->All();
    for (const std::string& text : texts) {
        if (NumberText::Trim(text).empty()) continue;
        for (T& row : ParseRows<T>(text, folderName)) rows.push_back(std::move(row));
    }
    Slot(typeid(T)) = std::make_shared<DataTable<T>>(std::move(rows));
}

template <TableRow T>
const DataTable<T>* GameData::Table() {
    return static_cast<const DataTable<T>*>(Slot(typeid(T)).get());
}

template <TableRow T>
const T* GameData::Get(std::string_view id) {
    const DataTable<T>* table = Table<T>();
    return table == nullptr ? nullptr : table->Get(id);
}

template <CsvTableRow T>
std::vector<T> GameData::ParseRows(std::string_view text, std::string_view tableName) {
    std::string_view trimmed = TrimLeadingForJson(text);
    if (IsLikelyJson(trimmed)) return GameDataJson::ReadRows<T>(text, tableName);
    return GameDataCsv::ParseCsvRows<T>(trimmed, tableName,
                                        1 + LineBreaks(text.substr(0, text.size() - trimmed.size())));
}

}  // namespace quorbit

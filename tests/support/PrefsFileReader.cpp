/*
 * Opens the database read-only and answers each question with a one-shot statement: prepare, bind
 * if needed, step once, finalize. Both queries go through one helper, which throws on SQLite
 * errors and returns none only when there is no row.
 */
#include "support/PrefsFileReader.h"

#include <sqlite3.h>

#include <stdexcept>

namespace testing_support {
namespace {

// The first column of the statement's first row as text; none when it gives no row.
std::optional<std::string> FirstText(sqlite3* db, const char* sql, std::string_view parameter = {}) {
    sqlite3_stmt* statement = nullptr;
    if (::sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("Cannot prepare '") + sql + "': " + ::sqlite3_errmsg(db));
    if (::sqlite3_bind_parameter_count(statement) > 0)
        ::sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT);
    std::optional<std::string> text;
    const int step = ::sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(::sqlite3_column_text(statement, 0));
        // A NULL column becomes empty text, keeping it distinct from a missing row. The text is
        // copied because finalizing invalidates SQLite's pointer.
        text = value != nullptr ? value : "";
    }
    ::sqlite3_finalize(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        throw std::runtime_error(std::string("Cannot read '") + sql + "': " + ::sqlite3_errmsg(db));
    return text;
}

}  // namespace

PrefsFileReader::PrefsFileReader(const std::filesystem::path& file) {
    // SQLite usually hands back a handle even when opening fails. It is closed here because the
    // destructor does not run for a constructor that throws.
    if (::sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string message = db_ != nullptr ? ::sqlite3_errmsg(db_) : "out of memory";
        ::sqlite3_close(db_);
        throw std::runtime_error("Cannot open '" + file.string() + "': " + message);
    }
}

PrefsFileReader::~PrefsFileReader() { ::sqlite3_close(db_); }

std::optional<std::string> PrefsFileReader::Value(std::string_view key) const {
    return FirstText(db_, "SELECT value FROM prefs WHERE key = ?1", key);
}

std::string PrefsFileReader::JournalMode() const { return FirstText(db_, "PRAGMA journal_mode").value_or(""); }

}  // namespace testing_support

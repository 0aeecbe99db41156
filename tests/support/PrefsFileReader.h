#pragma once
// A second, read-only connection to the preference store's file, as another process would open it, to
// see what a flush has committed while the store itself stays open.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace testing_support {

class PrefsFileReader {
public:
    // Throws when the file cannot be opened.
    explicit PrefsFileReader(const std::filesystem::path& file);
    ~PrefsFileReader();
    PrefsFileReader(const PrefsFileReader&) = delete;
    PrefsFileReader& operator=(const PrefsFileReader&) = delete;

    // The stored value under the key, as SQLite renders it as text; none when the key is absent.
    std::optional<std::string> Value(std::string_view key) const;
    // The file's journal mode ("wal", "delete", …).
    std::string JournalMode() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_support

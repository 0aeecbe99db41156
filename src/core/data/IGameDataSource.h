#pragma once
// Where design table texts come from.

#include <optional>
#include <string>
#include <vector>

namespace quorbit {

class IGameDataSource {
public:
    virtual ~IGameDataSource() = default;
    // The whole table text (CSV or JSON); none when the table does not exist.
    virtual std::optional<std::string> LoadTableJson(const std::string& tableName) = 0;
};

// A source that can also list a folder of tables, one text per file.
class IGameDataFolderSource {
public:
    virtual ~IGameDataFolderSource() = default;
    // Texts of the folder's files; empty when the folder has none.
    virtual std::vector<std::string> LoadTableFolderJson(const std::string& folderName) = 0;
};

}  // namespace quorbit

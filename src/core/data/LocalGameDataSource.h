#pragma once
// Design tables from the text assets under "Data", read through the shared resource manager; the
// "Waves" folder holds one formation per file.

#include <string>
#include <utility>
#include <vector>

#include "core/data/IGameDataSource.h"

namespace quorbit {

class LocalGameDataSource final : public IGameDataSource, public IGameDataFolderSource {
public:
    static constexpr const char* ResourceFolder = "Data";

    // The asset "Data/" + tableName; none when it does not exist.
    std::optional<std::string> LoadTableJson(const std::string& tableName) override;
    // The assets under "Data/" + folderName (sub-folders included) in resource-path order; in "Waves"
    // each file's data lines get the file name as their first cell.
    std::vector<std::string> LoadTableFolderJson(const std::string& folderName) override;

    // Every data line's first cell (up to its first comma, quotes ignored) replaced by id; the first
    // line stays. Line ends become LF. Unchanged when csv or id is blank.
    static std::string RewriteFirstCsvColumn(const std::string& csv, const std::string& id);

private:
    using NamedTexts = std::vector<std::pair<std::string, std::string>>;
    // Adds the folder's texts by asset name; a repeated name replaces the text in its first place.
    static void AddFolder(NamedTexts& files, const std::string& resourcePath, bool useFileNameAsId);
};

}  // namespace quorbit

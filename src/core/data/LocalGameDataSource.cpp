/*
 * Fetches design table texts through the shared resource manager, one table by name or a whole
 * folder at once. For a folder, AddFolder gathers name and text pairs, and the names are dropped
 * once they have served to find repeats. Texts from "Waves" pass through RewriteFirstCsvColumn on
 * the way, so the file name decides a formation's id, whatever its first cells say.
 */
#include "core/data/LocalGameDataSource.h"

#include <algorithm>

#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TextAssetLoader.h"

namespace quorbit {
namespace {

constexpr const char* kWavesFolder = "Waves";

// The search resumes behind the inserted text, so a replacement that contains from is not replaced
// again. An empty from would match at every step and never end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

std::optional<std::string> LocalGameDataSource::LoadTableJson(const std::string& tableName) {
    auto asset = ResourceManager::GetShared<engine::TextAsset>(std::string(ResourceFolder) + "/" + tableName);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::vector<std::string> LocalGameDataSource::LoadTableFolderJson(const std::string& folderName) {
    NamedTexts files;
    AddFolder(files, std::string(ResourceFolder) + "/" + folderName, folderName == kWavesFolder);
    std::vector<std::string> texts;
    texts.reserve(files.size());
    for (auto& [name, text] : files) texts.push_back(std::move(text));
    return texts;
}

void LocalGameDataSource::AddFolder(NamedTexts& files, const std::string& resourcePath, bool useFileNameAsId) {
    for (const Asset<engine::TextAsset>& asset : ResourceManager::GetAllShared<engine::TextAsset>(resourcePath)) {
        if (!asset) continue;
        std::string text = useFileNameAsId ? RewriteFirstCsvColumn(asset->text, asset->name) : asset->text;
        // Only the asset's name is compared, not its path, so files of one name in two sub-folders
        // leave a single text.
        auto known =
            std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.first == asset->name; });
        if (known != files.end())
            known->second = std::move(text);
        else
            files.emplace_back(asset->name, std::move(text));
    }
}

std::string LocalGameDataSource::RewriteFirstCsvColumn(const std::string& csv, const std::string& id) {
    if (NumberText::IsBlank(csv) || NumberText::IsBlank(id)) return csv;
    // CRLF goes first: the other order would turn each "\r\n" into two line ends.
    std::string text = ReplaceAll(ReplaceAll(csv, "\r\n", "\n"), "\r", "\n");
    std::string result;
    size_t start = 0;
    for (size_t index = 0;; ++index) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // With id "W1", the lines "a,b", "7,x", "" and "9" become "a,b", "W1,x", "" and "W1".
        if (index > 0 && !NumberText::IsBlank(line)) {
            size_t comma = line.find(',');
            line = comma == std::string::npos ? id : id + line.substr(comma);
        }
        result += line;
        if (end == std::string::npos) break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

}  // namespace quorbit

/*
 * Finds text files under a root folder and returns their whole contents. Both loaders walk the
 * same sorted listing, so which file wins and the order of the assets do not depend on the file
 * system.
 */
#include "core/data/FolderTextAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quorbit {
namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened sets the error code and yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    // Binary mode keeps line endings as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

FolderTextAssets::FolderTextAssets(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> FolderTextAssets::Load(const std::string& path) {
    std::filesystem::path wanted = root_ / path;
    for (const auto& file : FilesIn(wanted.parent_path())) {
        // The stem drops only the last extension, so Weapon.v2.csv answers to Weapon.v2. With
        // Weapon.csv and Weapon.txt present, the former is taken; if it cannot be opened, the
        // result is none.
        if (file.stem() == wanted.filename()) return ReadWhole(file);
    }
    return std::nullopt;
}

std::vector<TextAsset> FolderTextAssets::LoadAll(const std::string& folderPath) {
    std::vector<TextAsset> assets;
    for (const auto& file : FilesIn(root_ / folderPath)) {
        if (auto text = ReadWhole(file)) assets.push_back({file.stem().string(), std::move(*text)});
    }
    return assets;
}

}  // namespace quorbit

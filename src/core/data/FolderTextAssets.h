#pragma once
// Text assets read from a folder on disk: resource path "Data/Weapon" is any file Data/Weapon.<ext> under it.

#include <filesystem>

#include "core/data/ITextAssets.h"

namespace quorbit {

class FolderTextAssets final : public ITextAssets {
public:
    explicit FolderTextAssets(std::filesystem::path root);

    // The first file, by name, whose name without extension matches; none when there is none.
    std::optional<std::string> Load(const std::string& path) override;
    // The folder's regular files (not its sub-folders) sorted by file name.
    std::vector<TextAsset> LoadAll(const std::string& folderPath) override;

private:
    std::filesystem::path root_;
};

}  // namespace quorbit

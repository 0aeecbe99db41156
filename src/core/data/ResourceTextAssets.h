#pragma once
// Design-table text assets read through the engine's resources.

#include "core/data/ITextAssets.h"

namespace quorbit {

class ResourceTextAssets final : public ITextAssets {
public:
    std::optional<std::string> Load(const std::string& path) override;
    // The folder's text assets, its sub-folders included, in resource-path order.
    std::vector<TextAsset> LoadAll(const std::string& folderPath) override;
};

}  // namespace quorbit

#pragma once
// In-memory text assets by resource path, for design-table tests.

#include <map>
#include <string>

#include "core/data/ITextAssets.h"

namespace testing_support {

class MemoryTextAssets final : public quorbit::ITextAssets {
public:
    std::map<std::string, std::string> texts;  // resource path ("Data/Weapon") → text

    std::optional<std::string> Load(const std::string& path) override {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    // Direct children of the folder, by path order.
    std::vector<quorbit::TextAsset> LoadAll(const std::string& folderPath) override {
        std::vector<quorbit::TextAsset> assets;
        std::string prefix = folderPath + "/";
        for (const auto& [path, text] : texts) {
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
                assets.push_back({path.substr(prefix.size()), text});
            }
        }
        return assets;
    }
};

}  // namespace testing_support

#pragma once
// Text assets by resource path (no extension), the part of the resource loader that design tables need.

#include <optional>
#include <string>
#include <vector>

namespace quorbit {

struct TextAsset {
    std::string name;  // file name without extension
    std::string text;
};

class ITextAssets {
public:
    virtual ~ITextAssets() = default;
    // The text of the asset at a resource path such as "Data/Weapon"; none when it does not exist.
    virtual std::optional<std::string> Load(const std::string& path) = 0;
    // Every text asset in the folder at a resource path, in the loader's order; empty when none.
    virtual std::vector<TextAsset> LoadAll(const std::string& folderPath) = 0;
};

}  // namespace quorbit

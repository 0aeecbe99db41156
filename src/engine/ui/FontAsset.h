#pragma once
// A font asset: the glyphs a label draws with, named by its file. Stored in the assets folder as a JSON
// file whose contents are the renderer's; loading only needs the file to exist and be valid JSON.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FontAsset {
public:
    explicit FontAsset(std::string name) : name_(std::move(name)) {}

    // What labels name the font by (Text::Font).
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

namespace FontAssets {

// The font at the resource path, named after its file; none when there is no such file or it is not JSON.
std::shared_ptr<const FontAsset> LoadFont(std::string_view path);

}  // namespace FontAssets

}  // namespace engine

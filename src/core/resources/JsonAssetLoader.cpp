/*
 * Turns JSON text into shared documents that keep their keys in file order; a single path goes
 * through the engine's JSON reader, while a folder's texts are listed first and parsed here one by
 * one.
 */
#include "core/resources/JsonAssetLoader.h"

#include "engine/resources/Resources.h"
#include "engine/json/JsonText.h"

namespace quorbit {

Asset<nlohmann::ordered_json> AssetLoader<nlohmann::ordered_json>::Load(const std::string& path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    return std::make_shared<const nlohmann::ordered_json>(std::move(*json));
}

std::vector<Asset<nlohmann::ordered_json>> AssetLoader<nlohmann::ordered_json>::LoadAll(const std::string& folder) {
    std::vector<Asset<nlohmann::ordered_json>> assets;
    for (const engine::TextAsset& text : engine::Resources::LoadAllText(folder)) {
        auto json = engine::TryParseJsonText<nlohmann::ordered_json>(text.text);
        // Only a failed parse drops a text; arrays and bare values are kept as well as objects.
        if (json) assets.push_back(std::make_shared<const nlohmann::ordered_json>(std::move(*json)));
    }
    return assets;
}

}  // namespace quorbit

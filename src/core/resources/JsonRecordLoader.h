#pragma once
// Configuration assets read into a record type of their own: any type with
// `static T FromJson(const nlohmann::json&)` loads from the JSON text asset at its path.

#include <concepts>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"
#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"

namespace quorbit {

template <typename T>
concept JsonRecord = requires(const nlohmann::json& json) {
    { T::FromJson(json) } -> std::same_as<T>;
};

template <JsonRecord T>
struct AssetLoader<T> {
    // The record of the JSON object at the path; none when missing, not valid JSON (logged) or no object.
    static Asset<T> Load(const std::string& path) {
        const auto json = engine::Resources::LoadJson(path);
        if (!json || !json->is_object()) return nullptr;
        return std::make_shared<const T>(T::FromJson(nlohmann::json(*json)));
    }
    // The records of the folder's JSON objects; other text assets are skipped without a message.
    static std::vector<Asset<T>> LoadAll(const std::string& folder) {
        std::vector<Asset<T>> records;
        for (const engine::TextAsset& text : engine::Resources::LoadAllText(folder)) {
            const auto json = engine::TryParseJsonText<nlohmann::json>(text.text);
            if (json && json->is_object()) records.push_back(std::make_shared<const T>(T::FromJson(*json)));
        }
        return records;
    }
};

}  // namespace quorbit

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
    // The record of the JSON object at the path; none when missing or not a JSON object.
    static Asset<T> Load(const std::string& path) {
        const auto text = engine::Resources::LoadText(path);
        if (!text) return nullptr;
        return FromText(text->text);
    }
    static std::vector<Asset<T>> LoadAll(const std::string& folder) {
        std::vector<Asset<T>> records;
        for (const engine::TextAsset& text : engine::Resources::LoadAllText(folder))
            if (auto record = FromText(text.text)) records.push_back(std::move(record));
        return records;
    }

private:
    static Asset<T> FromText(const std::string& text) {
        const auto json = engine::TryParseJsonText<nlohmann::json>(text);
        if (!json || !json->is_object()) return nullptr;
        return std::make_shared<const T>(T::FromJson(*json));
    }
};

}  // namespace quorbit

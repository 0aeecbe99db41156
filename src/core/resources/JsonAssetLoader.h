#pragma once
// JSON configuration assets (the settings under "Config") through the engine's resources.

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"

namespace quorbit {

template <>
struct AssetLoader<nlohmann::ordered_json> {
    // The parsed document at the path; none when missing or not valid JSON (the latter is logged).
    static Asset<nlohmann::ordered_json> Load(const std::string& path);
    // Every text asset under the folder that is valid JSON, in resource-path order; the others are
    // not configuration assets and are skipped without a message.
    static std::vector<Asset<nlohmann::ordered_json>> LoadAll(const std::string& folder);
};

}  // namespace quorbit

#pragma once
// Reads each section of the stage runtime configuration from its JSON object over the values it holds:
// a key that is missing, or holds the wrong type, leaves its value alone.

#include <nlohmann/json.hpp>

#include "world/config/StageRuntimeSettings.h"

namespace quorbit::StageRuntimeSettingsJson {

void Read(const nlohmann::ordered_json& section, StageLayoutRuntimeSettings& settings);
void Read(const nlohmann::ordered_json& section, StageCameraRuntimeSettings& settings);
void Read(const nlohmann::ordered_json& section, StageFlowRuntimeSettings& settings);
void Read(const nlohmann::ordered_json& section, StagePoolRuntimeSettings& settings);
void Read(const nlohmann::ordered_json& section, AirShooterRuntimeSettings& settings);
void Read(const nlohmann::ordered_json& section, StageVisualRuntimeSettings& settings);

}  // namespace quorbit::StageRuntimeSettingsJson

#pragma once
// The stage field's configuration asset "Config/StageRuntimeConfig": every tunable number of the field
// in six sections. Only StageFieldTuning reads it; the rest of the field asks StageFieldTuning.
//
// Stored as {"_layout": {"_stepDistance": 1.2, …}, "_camera": {…}, "_flow": {…}, "_pool": {…},
// "_airShooter": {…}, "_visual": {…}}: a section's keys are its values' names in lower camel case with a
// leading underscore. A value the asset lacks, or stores with the wrong type, keeps its default; a
// section that is missing or not an object is missing.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "world/config/StageRuntimeSettings.h"

namespace quorbit {

class StageRuntimeConfig {
public:
    static constexpr std::string_view ResourcePath = "Config/StageRuntimeConfig";

    // Every section present, with its defaults.
    StageRuntimeConfig();
    // The sections the document holds, over their defaults; nothing is validated here.
    static StageRuntimeConfig FromJson(const nlohmann::ordered_json& json);

    // The cached instance, loaded and validated on first use through the shared resource manager.
    // Throws std::logic_error when the asset is missing or fails Validate; a later call tries again.
    static const StageRuntimeConfig& Load();
    // Forgets the cached instance; the next Load reads the asset again.
    static void ResetCache();

    // Throws std::logic_error with the first failing check's message: every section present, pool sizes in
    // their ranges (projectiles 1 to 4096, target views 1 to 1024, the extra 0 to 1024; a warning names the
    // field and its range), and an air-shooter band inside [0, 1] with left < right.
    void Validate() const;

    // The sections; each is present once Validate has passed.
    const StageLayoutRuntimeSettings& Layout() const { return *layout_; }
    const StageCameraRuntimeSettings& Camera() const { return *camera_; }
    const StageFlowRuntimeSettings& Flow() const { return *flow_; }
    const StagePoolRuntimeSettings& Pool() const { return *pool_; }
    const AirShooterRuntimeSettings& AirShooter() const { return *airShooter_; }
    const StageVisualRuntimeSettings& Visual() const { return *visual_; }

private:
    std::optional<StageLayoutRuntimeSettings> layout_;
    std::optional<StageCameraRuntimeSettings> camera_;
    std::optional<StageFlowRuntimeSettings> flow_;
    std::optional<StagePoolRuntimeSettings> pool_;
    std::optional<AirShooterRuntimeSettings> airShooter_;
    std::optional<StageVisualRuntimeSettings> visual_;
};

}  // namespace quorbit

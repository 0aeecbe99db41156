#include "world/config/StageRuntimeConfig.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/resources/JsonAssetLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Statics.h"
#include "world/config/StageRuntimeSettingsJson.h"

namespace quorbit {

namespace {

std::shared_ptr<const StageRuntimeConfig>& Cached() {
    static std::shared_ptr<const StageRuntimeConfig> cached;
    return cached;
}

ENGINE_REGISTER_STATICS(Game, &StageRuntimeConfig::ResetCache);

template <typename Section>
std::optional<Section> ReadSection(const nlohmann::ordered_json& json, std::string_view key) {
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_object()) return std::nullopt;
    Section section;
    StageRuntimeSettingsJson::Read(*found, section);
    return section;
}

}  // namespace

StageRuntimeConfig::StageRuntimeConfig()
    : layout_(std::in_place),
      camera_(std::in_place),
      flow_(std::in_place),
      pool_(std::in_place),
      airShooter_(std::in_place),
      visual_(std::in_place) {}

StageRuntimeConfig StageRuntimeConfig::FromJson(const nlohmann::ordered_json& json) {
    StageRuntimeConfig config;
    config.layout_ = ReadSection<StageLayoutRuntimeSettings>(json, "_layout");
    config.camera_ = ReadSection<StageCameraRuntimeSettings>(json, "_camera");
    config.flow_ = ReadSection<StageFlowRuntimeSettings>(json, "_flow");
    config.pool_ = ReadSection<StagePoolRuntimeSettings>(json, "_pool");
    config.airShooter_ = ReadSection<AirShooterRuntimeSettings>(json, "_airShooter");
    config.visual_ = ReadSection<StageVisualRuntimeSettings>(json, "_visual");
    return config;
}

const StageRuntimeConfig& StageRuntimeConfig::Load() {
    auto& cached = Cached();
    if (cached) return *cached;
    const auto json = ResourceManager::GetShared<nlohmann::ordered_json>(std::string(ResourcePath));
    if (!json) throw std::logic_error("[StageRuntimeConfig] Missing Resources/Config/StageRuntimeConfig.asset.");
    auto loaded = std::make_shared<const StageRuntimeConfig>(FromJson(*json));
    // Kept only once valid: a config that failed would hand out missing sections on later reads.
    loaded->Validate();
    cached = std::move(loaded);
    return *cached;
}

void StageRuntimeConfig::ResetCache() { Cached().reset(); }

void StageRuntimeConfig::Validate() const {
    if (!layout_ || !camera_ || !flow_ || !pool_ || !airShooter_ || !visual_)
        throw std::logic_error("[StageRuntimeConfig] One or more required setting sections are missing.");
    if (pool_->BaseProjectilePoolSize <= 0 || pool_->BaseTargetViewPoolSize <= 0 || pool_->TargetViewPoolExtra < 0)
        throw std::logic_error("[StageRuntimeConfig] Pool sizes must be positive and buffer must not be negative.");
    const float left = airShooter_->SpawnViewportLeft;
    const float right = airShooter_->SpawnViewportRight;
    if (!(left >= 0 && right <= 1 && left < right))
        throw std::logic_error("[StageRuntimeConfig] Air shooter viewport bounds are invalid.");
}

}  // namespace quorbit

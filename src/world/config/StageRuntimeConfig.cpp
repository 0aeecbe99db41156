/*
 * Loads the stage configuration asset, checks it and keeps one shared instance. Load returns the
 * cached instance if there is one; otherwise it fetches the JSON, lets FromJson read the sections
 * one by one, and validates the result before caching it. A section the asset lacks stays an empty
 * optional until Validate turns it into an error. The section accessors dereference without a
 * check, so an instance from FromJson needs Validate before they are used.
 */
#include "world/config/StageRuntimeConfig.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/data/ValueRange.h"
#include "core/resources/JsonAssetLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "world/config/StageRuntimeSettingsJson.h"

namespace quorbit {

namespace {

// A static inside a function is constructed at the first call, so the cache is ready however early
// another static's initialization asks for it.
std::shared_ptr<const StageRuntimeConfig>& Cached() {
    static std::shared_ptr<const StageRuntimeConfig> cached;
    return cached;
}

ENGINE_REGISTER_STATICS(Game, &StageRuntimeConfig::ResetCache);

// Returns nothing for a missing section instead of its defaults, so that Validate can tell the two
// apart: "_flow": {} gives a section of defaults, while no "_flow" at all gives an empty optional.
template <typename Section>
std::optional<Section> ReadSection(const nlohmann::ordered_json& json, std::string_view key) {
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_object()) return std::nullopt;
    Section section;
    StageRuntimeSettingsJson::Read(*found, section);
    return section;
}

// Ties an asset key to its struct member and its allowed range, so one loop checks the sizes and a
// further size needs only a new row.
struct PoolRange {
    std::string_view field;
    int StagePoolRuntimeSettings::*member;
    ValueRange range;
};

// Each size is made at the prewarm, so a hostile one would fill the memory over the frames.
constexpr PoolRange kPoolRanges[] = {
    {"_baseProjectilePoolSize", &StagePoolRuntimeSettings::BaseProjectilePoolSize, {1, 4096}},
    {"_baseTargetViewPoolSize", &StagePoolRuntimeSettings::BaseTargetViewPoolSize, {1, 1024}},
    {"_targetViewPoolExtra", &StagePoolRuntimeSettings::TargetViewPoolExtra, {0, 1024}},
};

// False, after a warning naming the field and its range, at the first pool size outside its range.
bool PoolSizesInRange(const StagePoolRuntimeSettings& pool) {
    for (const PoolRange& size : kPoolRanges) {
        const int value = pool.*size.member;
        if (size.range.Contains(value)) continue;
        engine::Log::Warning("[StageRuntimeConfig] Refused value " + std::to_string(value) + " in section '_pool', " +
                             "field '" + std::string(size.field) + "', which allows " + size.range.Text() + ".");
        return false;
    }
    return true;
}

}  // namespace

// Without std::in_place the optionals would start empty, and a default-built configuration would
// fail Validate.
StageRuntimeConfig::StageRuntimeConfig()
    : layout_(std::in_place),
      camera_(std::in_place),
      flow_(std::in_place),
      pool_(std::in_place),
      airShooter_(std::in_place),
      visual_(std::in_place) {}

// Each assignment replaces the section the constructor filled, so a section the JSON lacks ends up
// empty and does not keep its defaults.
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

// An exception on the way leaves the cache empty, which is why the next call starts over.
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

// References handed out by Load must not be used after this, as the cache may have been the
// instance's last owner.
void StageRuntimeConfig::ResetCache() { Cached().reset(); }

void StageRuntimeConfig::Validate() const {
    // Must come first, because the checks below dereference the pool and air-shooter sections.
    if (!layout_ || !camera_ || !flow_ || !pool_ || !airShooter_ || !visual_)
        throw std::logic_error("[StageRuntimeConfig] One or more required setting sections are missing.");
    // The exception carries a general message; the field and value at fault are in the warning
    // logged just before it.
    if (!PoolSizesInRange(*pool_))
        throw std::logic_error("[StageRuntimeConfig] Pool sizes must be positive and buffer must not be negative.");
    const float left = airShooter_->SpawnViewportLeft;
    const float right = airShooter_->SpawnViewportRight;
    // The negated form also refuses NaN bounds, since each comparison with NaN is false.
    if (!(left >= 0 && right <= 1 && left < right))
        throw std::logic_error("[StageRuntimeConfig] Air shooter viewport bounds are invalid.");
}

}  // namespace quorbit

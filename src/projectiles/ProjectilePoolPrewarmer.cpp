/*
 * Sizes and fills the idle pool of each key the equipped weapons fire, then builds the look of
 * every weapon variant's projectiles. Prewarm does both in one call; Steps does the same in
 * frame-sized shares, and PrewarmAsync is a loop over it. Both routes read the equipped configs
 * first, because the counts depend on how many keys there are. All warm-ups share one record of
 * the looks made, so a run that was dropped or partly failed is continued by the next, whichever
 * route that takes.
 */
#include "projectiles/ProjectilePoolPrewarmer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "core/resources/ThemeAssetFields.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "presentation/InGameObjectPool.h"
#include "progression/Weapon.h"
#include "progression/Weapons.h"
#include "projectiles/Projectile.h"
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"

namespace quorbit {
namespace {

// As a limit for WarmVisuals, more than any list holds, so one call runs to the end.
constexpr int kUnlimited = std::numeric_limits<int>::max();

// Keys are recorded one by one, so a run dropped halfway loses no finished look; the flag spares
// later runs from listing the looks again.
struct WarmupState {
    std::unordered_set<std::string> warmedVisualKeys;
    bool allWeaponVisualsWarmed = false;
};

WarmupState& S() {
    static WarmupState state;
    return state;
}

// Rounds up, so the shares together cover the value: 300 over 7 keys is (300 + 6) / 7 = 43. Zero
// and negative values give 0. The divisor must not be 0, which CountsFor sees to.
int CeilDiv(int value, std::size_t by) {
    const auto divisor = static_cast<int>(by);
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// What one weapon fires: its shot, its burst, the laser's charged beam and the muzzle flash where the type
// has one. The weapon's beam is not warmed: its length is set per shot.
std::vector<ProjectileConfig> WeaponConfigs(WeaponType type, WeaponGrade grade) {
    std::vector<ProjectileConfig> configs{ProjectileConfig::ForWeaponShot(type, grade),
                                          ProjectileConfig::ForWeaponBurst(type, grade, 1)};
    if (type == WeaponType::Laser) configs.push_back(ProjectileConfig::ForChargedLaserBeam(grade));
    if (WeaponProjectileExternalVfxCatalog::HasMuzzleVfx(type))
        configs.push_back(ProjectileConfig::ForWeaponMuzzle(type, grade));
    return configs;
}

// RRGGBBAA, each channel of 0..1 as 0..255.
std::string Hex(const engine::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // Clamped first, so an out-of-range channel still gives two digits. 0.5 becomes 127.5,
        // rounds to 128 and is written as 80.
        const auto byte = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &ProjectilePoolPrewarmer::ResetStatics);

ProjectilePoolPrewarmer::Counts ProjectilePoolPrewarmer::CountsFor(std::size_t keyCount, int totalProjectileCount,
                                                                   int extraBudget) {
    const std::size_t keys = std::max<std::size_t>(1, keyCount);
    const int perKey = std::clamp(CeilDiv(totalProjectileCount, keys), MinPrewarmPerKey, MaxPrewarmPerKey);
    // The budget never falls below the fill. With 700 objects, 2500 extra and 7 keys, each key
    // gets 100, and 100 + 358 = 458 exceeds the floor of 448.
    return {perKey, std::max(MinBudgetPerKey, perKey + CeilDiv(extraBudget, keys))};
}

std::vector<ProjectileConfig> ProjectilePoolPrewarmer::EquippedConfigs() {
    std::vector<WeaponInstance> weapons = Weapons::Equipped();
    if (weapons.empty()) weapons.push_back({0, WeaponGrade::D, WeaponType::Projectile});
    std::vector<ProjectileConfig> configs;
    for (const WeaponInstance& weapon : weapons) {
        for (ProjectileConfig& config : WeaponConfigs(weapon.Type, weapon.Grade)) {
            const bool listed = std::any_of(configs.begin(), configs.end(),
                                            [&](const ProjectileConfig& other) { return other.Key == config.Key; });
            // A config left out here takes no share of the total when CountsFor divides it.
            if (!ThemeAssetFields::IsBlank(config.Key) && !listed) configs.push_back(std::move(config));
        }
    }
    return configs;
}

std::string ProjectilePoolPrewarmer::VisualWarmupKey(const ProjectileConfig& config) {
    const engine::Vector3 scale = config.ExternalVfxScale;
    return config.Key + "|" + Hex(config.CoreColor) + "|" + Hex(config.GlowColor) + "|" + config.ExternalVfxPath + "|" +
           engine::Format("{0:0.###},{1:0.###},{2:0.###}", scale.x, scale.y, scale.z);
}

void ProjectilePoolPrewarmer::Prewarm(int totalProjectileCount, int extraBudget) {
    const std::vector<ProjectileConfig> configs = EquippedConfigs();
    const Counts counts = CountsFor(configs.size(), totalProjectileCount, extraBudget);
    for (const ProjectileConfig& config : configs) {
        InGameObjectPool::SetBudget(config.Key, counts.Budget);
        InGameObjectPool::Prewarm(config.Key, Projectile::TemplateName, counts.PerKey);
    }
    WarmAllWeaponVisuals();
}

engine::Routine ProjectilePoolPrewarmer::PrewarmAsync(int totalProjectileCount, int extraBudget, int perFrame) {
    // Lives in the coroutine's frame, so the position reached survives each wait.
    Steps steps(totalProjectileCount, extraBudget, perFrame);
    while (steps.Step()) co_await engine::WaitFrame{};
}

void ProjectilePoolPrewarmer::WarmAllWeaponVisuals() {
    if (S().allWeaponVisualsWarmed) return;
    const std::vector<WarmupVisual> visuals = AllWeaponVisuals();
    std::size_t next = 0;
    WarmVisuals(visuals, next, kUnlimited);
    FinishWarmup(visuals);
}

engine::Routine ProjectilePoolPrewarmer::WarmAllWeaponVisualsAsync() {
    if (S().allWeaponVisualsWarmed) co_return;
    const std::vector<WarmupVisual> visuals = AllWeaponVisuals();
    std::size_t next = 0;
    while (!WarmVisuals(visuals, next, FullVisualWarmupPerFrame)) co_await engine::WaitFrame{};
    FinishWarmup(visuals);
}

bool ProjectilePoolPrewarmer::FillKey(const ProjectileConfig& config, const Counts& counts, int& allowance) {
    const int before = InGameObjectPool::Stats(config.Key).Available;
    // Step must not call this with an allowance of 0: made would be 0 and an unfilled key would
    // pass for full.
    const int made = std::min(allowance, counts.PerKey - before);
    if (made <= 0) return true;
    // The pool is given the idle count to reach, not the number to add: with 60 idle, 64 per key
    // and an allowance of 10, made is 4 and the call asks for 64.
    InGameObjectPool::Prewarm(config.Key, Projectile::TemplateName, before + made);
    const int now = InGameObjectPool::Stats(config.Key).Available;
    // Charges only what was really created; in that example 6 remain for the next key.
    allowance -= now - before;
    // A refused creation ends the key's fill.
    return now < before + made || now >= counts.PerKey;
}

std::vector<ProjectilePoolPrewarmer::WarmupVisual> ProjectilePoolPrewarmer::AllWeaponVisuals() {
    std::vector<WarmupVisual> visuals;
    std::unordered_set<std::string> listed;
    for (int i = 0; i < Weapon::VariantCount; ++i) {
        const WeaponVariant variant = Weapon::VariantAt(i);
        for (ProjectileConfig& config : WeaponConfigs(variant.Type, variant.Grade)) {
            if (ThemeAssetFields::IsBlank(config.Key)) continue;
            std::string key = VisualWarmupKey(config);
            // The set copies the key, so the original can still be moved into the entry. Configs
            // with one pool key but different colours, effect or scale each get an entry, unlike
            // in EquippedConfigs.
            if (listed.insert(key).second) visuals.push_back({std::move(config), std::move(key)});
        }
    }
    return visuals;
}

bool ProjectilePoolPrewarmer::WarmVisuals(const std::vector<WarmupVisual>& visuals, std::size_t& next, int limit) {
    int warmed = 0;
    while (next < visuals.size()) {
        // Moves on before the look is tried, so one that cannot be made does not hold up the run.
        const WarmupVisual& visual = visuals[next++];
        // Looks warmed by an earlier run cost nothing and do not count; one that could not be made (no
        // template) is tried again by the next run.
        if (S().warmedVisualKeys.contains(visual.Key) || Projectile::PrewarmVisualBatch(visual.Config, nullptr, 1) == 0)
            continue;
        S().warmedVisualKeys.insert(visual.Key);
        // Pauses only while entries remain: of 8 new looks with a limit of 4, the first call
        // returns false at 4 and the second true at 8, so no extra frame is spent.
        if (++warmed == limit && next < visuals.size()) return false;
    }
    return true;
}

void ProjectilePoolPrewarmer::FinishWarmup(const std::vector<WarmupVisual>& visuals) {
    // One missing look leaves the flag off, and the next run then tries only what is not recorded.
    S().allWeaponVisualsWarmed = std::all_of(visuals.begin(), visuals.end(), [](const WarmupVisual& visual) {
        return S().warmedVisualKeys.contains(visual.Key);
    });
}

// configs_ is declared before counts_, so its size is ready when the counts are made. perFrame is
// raised to 1 because with 0 Step would return true for ever at an unfilled key.
ProjectilePoolPrewarmer::Steps::Steps(int totalProjectileCount, int extraBudget, int perFrame)
    : configs_(EquippedConfigs()),
      counts_(CountsFor(configs_.size(), totalProjectileCount, extraBudget)),
      perFrame_(std::max(1, perFrame)) {
    for (const ProjectileConfig& config : configs_) InGameObjectPool::SetBudget(config.Key, counts_.Budget);
}

bool ProjectilePoolPrewarmer::Steps::Step() {
    // A full key hands over to the next in the same frame, within the frame's allowance.
    for (int allowance = perFrame_; key_ < configs_.size(); ++key_)
        if (allowance == 0 || !FillKey(configs_[key_], counts_, allowance)) return true;
    // Reached once every key is done, so the frame that finishes the pools can also warm looks.
    if (S().allWeaponVisualsWarmed) return false;
    // Listed once, since visual_ is a position in this very list and must carry over between
    // steps.
    if (!std::exchange(visualsListed_, true)) visuals_ = AllWeaponVisuals();
    if (!WarmVisuals(visuals_, visual_, FullVisualWarmupPerFrame)) return true;
    FinishWarmup(visuals_);
    return false;
}

// Keys and flag go together: a flag left on would make later warm-ups skip looks no longer
// recorded.
void ProjectilePoolPrewarmer::ResetStatics() { S() = {}; }

}  // namespace quorbit

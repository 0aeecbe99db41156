/*
 * Turns a template's resource path into its baked clip through successive checks: the path prefix,
 * the single-shot exclusion that only Get applies, and the bake version compared after loading.
 * Every refusal gives the same null, and looking up logs nothing here. Reporting is a separate
 * call, which remembers the paths already reported in a set that lasts until the statics are
 * reset.
 */
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"

#include <set>
#include <string>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ThemeAssetFields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

// A function-local static is built at first use, so it does not depend on the initialisation order
// of other files.
std::set<std::string, std::less<>>& MissingReported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

void ResetStatics() { MissingReported().clear(); }

// After a reset each missing clip can be reported once more.
ENGINE_REGISTER_STATICS(Game, &ResetStatics);

std::string ClipPath(std::string_view sourceResourcePath) {
    return std::string(BakedWeaponVfxCatalog::Root) + std::string(sourceResourcePath);
}

Asset<BakedWeaponVfxClip> LoadClip(std::string_view sourceResourcePath) {
    // Looked up at every shot: the path is joined in storage kept from the last look-up.
    static std::string path;
    // Assigning overwrites the last path but keeps the capacity; this one shared buffer is a
    // reason to stay on a single thread.
    path.assign(BakedWeaponVfxCatalog::Root).append(sourceResourcePath);
    Asset<BakedWeaponVfxClip> clip = ResourceManager::GetShared<BakedWeaponVfxClip>(path);
    // The versions must be equal, so a clip with a higher number is refused too.
    if (!clip || clip->BakeVersion() != BakedWeaponVfxCatalog::RequiredBakeVersion(sourceResourcePath)) return nullptr;
    return clip;
}

}  // namespace

bool BakedWeaponVfxCatalog::IsWeaponVfx(std::string_view sourceResourcePath) {
    return !ThemeAssetFields::IsBlank(sourceResourcePath) && sourceResourcePath.starts_with(WeaponVfxRoot);
}

bool BakedWeaponVfxCatalog::CanUseBakedRuntime(std::string_view sourceResourcePath) {
    return IsWeaponVfx(sourceResourcePath) && sourceResourcePath != SingleShotPath;
}

Asset<BakedWeaponVfxClip> BakedWeaponVfxCatalog::Get(std::string_view sourceResourcePath) {
    return CanUseBakedRuntime(sourceResourcePath) ? LoadClip(sourceResourcePath) : nullptr;
}

Asset<BakedWeaponVfxClip> BakedWeaponVfxCatalog::GetCollision(std::string_view sourceResourcePath) {
    return IsWeaponVfx(sourceResourcePath) ? LoadClip(sourceResourcePath) : nullptr;
}

std::int32_t BakedWeaponVfxCatalog::RequiredBakeVersion(std::string_view sourceResourcePath) {
    using Clip = BakedWeaponVfxClip;
    // All these constants are equal at present; the separate branches let one template's version
    // be raised without refusing the clips of the others.
    if (sourceResourcePath == PierceShotPath) return Clip::PierceBakeVersion;
    if (sourceResourcePath == MissileShotPath) return Clip::MissileBakeVersion;
    if (sourceResourcePath == ExplodeShotPath) return Clip::ExplodeBakeVersion;
    if (sourceResourcePath == RicochetShotPath) return Clip::RicochetBakeVersion;
    return Clip::CurrentBakeVersion;
}

void BakedWeaponVfxCatalog::ReportMissing(std::string_view sourceResourcePath) {
    if (!IsWeaponVfx(sourceResourcePath)) return;
    // Emplace reports false in second for a path already in the set, so a repeat returns before
    // logging.
    if (!MissingReported().emplace(sourceResourcePath).second) return;
    engine::Log::Error("[BakedWeaponVfx] Missing particle-free clip '" + ClipPath(sourceResourcePath) +
                       "'. Run Tools/Quorbit/VFX/Bake All Particle-Free Weapon VFX.");
}

}  // namespace quorbit

// Graded trail gradients, one per (source, grade, palette) for the whole process.

#include <map>

#include "engine/core/Statics.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

// The palette hash is part of the key so that a palette edited while the game runs leads to new
// copies instead of the old colours.
struct GradeGradientKey {
    const engine::Gradient* source;
    WeaponGrade grade;
    std::size_t paletteHash;

    auto operator<=>(const GradeGradientKey&) const = default;
};

struct GradedGradient {
    // Keeps the source alive, so its address is never reused for another key.
    std::shared_ptr<const engine::Gradient> source;
    // Shared with every caller that asks for the same key, hence const.
    std::shared_ptr<const engine::Gradient> copy;
};

std::map<GradeGradientKey, GradedGradient>& GradeGradientCache() {
    static std::map<GradeGradientKey, GradedGradient> cache;
    return cache;
}

void ResetStatics() { GradeGradientCache().clear(); }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

}  // namespace

std::shared_ptr<const engine::Gradient> GradeTrailGradient(const std::shared_ptr<const engine::Gradient>& source,
                                                           WeaponGrade grade) {
    if (!source) return nullptr;
    // Looked up on each call, before the cache, because the key depends on the palette's current
    // values.
    const WeaponVfxGradePaletteEntry palette = Palette(grade);
    const GradeGradientKey key{source.get(), grade, PaletteHash(palette)};
    auto& cache = GradeGradientCache();
    if (const auto hit = cache.find(key); hit != cache.end()) return hit->second.copy;
    // Trails take the Glow role here, as they do in ApplyTrailColors; the source itself stays
    // untouched.
    auto copy = std::make_shared<const engine::Gradient>(Remap(*source, VfxColorRole::Glow, palette));
    // Storing the source next to the copy is what makes a raw address usable as the key.
    cache.emplace(key, GradedGradient{source, copy});
    return copy;
}

}  // namespace quorbit::ProjectileExternalVfxUtility

/*
 * Turns a ParticleRecipe into module settings on an existing particle system. ConfigureSmoke and
 * ConfigureSpark both pass through ConfigureCommon first, which switches the emitter's object,
 * sorts its renderer and chooses distance emission or a single burst; they then add their own
 * lifetimes, speeds, sizes, fades and noise. Systems are reused with the settings of the previous
 * recipe still in them, so what a recipe does not want has to be written off, not skipped. The
 * gradient helpers share one three-key layout. Playing and stopping is left to the caller.
 */
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"

#include <algorithm>
#include <iterator>

#include "engine/render/ParticleSystemRenderer.h"

namespace quorbit::ProjectileParticleVfxConfigurator {
namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;

constexpr float kFullTurn = 6.2831855f;

// The larger side counts, and the floor keeps a zero or negative scale from collapsing the
// particles: size (0.5, 0.2) gives 0.5 at scale 1 and 0.05 at scale 0. The size itself has no
// floor.
float SizeUnit(const ParticleRecipe& recipe) {
    return std::max(recipe.size.x, recipe.size.y) * std::max(recipe.sizeScale, 0.1f);
}

bool TrailMode(const ParticleRecipe& recipe) { return recipe.rateOverDistance > 0; }

// World space for bursts, so they stay where they went off; local while trailing the emitter.
ParticleSystemSimulationSpace Space(const ParticleRecipe& recipe) {
    return TrailMode(recipe) ? ParticleSystemSimulationSpace::Local : ParticleSystemSimulationSpace::World;
}

// The steps both recipes share; false when the emitter is off and nothing more is written.
bool ConfigureCommon(ParticleSystem* ps, const ParticleRecipe& recipe) {
    if (!ps) return false;
    // Written before the enabled test, so that a disabled recipe also switches off an emitter the
    // previous one left on.
    SetActiveIfChanged(&ps->GetGameObject(), recipe.enabled);
    if (!recipe.enabled) return false;

    if (auto* renderer = ps->GetGameObject().GetComponent<engine::ParticleSystemRenderer>()) {
        if (recipe.material) renderer->SetSharedMaterial(recipe.material);
        renderer->sortingLayerName = recipe.sortingLayerName;
        renderer->sortingOrder = recipe.sortingOrder;
        renderer->renderMode = engine::ParticleSystemRenderMode::Billboard;
    }

    // Distance emission has to go on for as long as the emitter moves, while a looping burst would
    // go off again every cycle.
    ps->main.loop = TrailMode(recipe);
    ps->main.startRotation = MinMaxCurve::TwoConstants(0, kFullTurn);
    ps->main.startColor = engine::MinMaxGradient::FromColor(recipe.color);

    ps->emission.rateOverTime = MinMaxCurve::Constant(0);
    ps->emission.rateOverDistance = MinMaxCurve::Constant(recipe.rateOverDistance);
    // Without the clear, each configuration would add one more burst to a reused system.
    ps->emission.bursts.clear();
    // The fraction is cut off: 7.9 emits 7 particles, and 0.5 passes the test but emits none.
    if (!TrailMode(recipe) && recipe.burstCount > 0)
        ps->emission.bursts.push_back({0, static_cast<int>(recipe.burstCount)});

    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    return true;
}

void SetSizeOverLifetime(ParticleSystem& ps, AnimationCurve curve) {
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve::Curve(1, std::move(curve));
}

void SetColorOverLifetime(ParticleSystem& ps, engine::Gradient gradient) {
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = engine::MinMaxGradient::FromGradient(std::move(gradient));
}

}  // namespace

// The missile flag picks between two sets of numbers; the modules written are the same for both,
// so a system can change from one to the other without leftovers.
void ConfigureSmoke(ParticleSystem* ps, const ParticleRecipe& recipe) {
    if (!ConfigureCommon(ps, recipe)) return;
    const float s = SizeUnit(recipe);
    const bool missile = IsMissileBurst(recipe.theme, recipe.rateOverDistance, recipe.burstCount);

    // Comes out Local in trail mode only, since a missile burst is by definition not trailing.
    ps->main.simulationSpace = missile ? ParticleSystemSimulationSpace::World : Space(recipe);
    ps->main.startLifetime = missile ? MinMaxCurve::TwoConstants(0.36f, 0.78f) : MinMaxCurve::TwoConstants(0.28f, 0.62f);
    ps->main.startSpeed = missile ? MinMaxCurve::TwoConstants(0.7f, 2.1f) : MinMaxCurve::TwoConstants(0.04f, 0.5f);
    // With s = 0.5 a missile puff starts between 0.09 and 0.24, any other between 0.21 and 0.475.
    ps->main.startSize = missile ? MinMaxCurve::TwoConstants(s * 0.18f, s * 0.48f)
                                 : MinMaxCurve::TwoConstants(s * 0.42f, s * 0.95f);
    ps->shape.radius = s * (missile ? 0.08f : 0.18f);

    const Color c = recipe.color;
    // Fades in from a fifth of the alpha, is full at 22% of the life, then darkens to 55% while
    // fading out: alpha 0.5 runs 0.1, 0.5, 0.
    SetColorOverLifetime(*ps, Gradient(c.WithAlpha(c.a * 0.2f), c, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 0}));
    // Missile puffs swell early and shrink again; the others keep growing, ending slightly above
    // their start size.
    SetSizeOverLifetime(*ps, missile ? AnimationCurve({{0, 0.18f}, {0.24f, 0.92f}, {1, 0.35f}})
                                     : AnimationCurve({{0, 0.32f}, {0.2f, 0.82f}, {1, 1.08f}}));

    ps->noise.enabled = true;
    ps->noise.strength = MinMaxCurve::Constant(missile ? 0.68f : 0.28f);
    ps->noise.frequency = missile ? 1.25f : 0.75f;
    ps->noise.scrollSpeed = MinMaxCurve::Constant(missile ? 0.72f : 0.35f);

    // Passing false turns the sheet off even for the themes that use one, so smoke keeps its plain
    // texture.
    ConfigureTextureSheet(*ps, recipe.theme, false);
}

void ConfigureSpark(ParticleSystem* ps, ProjectileVisualStyle style, const ParticleRecipe& recipe, float speedScale,
                    float lifetimeScale) {
    if (!ConfigureCommon(ps, recipe)) return;
    const float s = SizeUnit(recipe);
    // The floors keep a zero or negative scale from stopping or reversing the sparks: a speed
    // scale of 0 still gives a missile spark 0.21 to 0.56.
    const float v = std::max(speedScale, 0.1f);
    const float l = std::max(lifetimeScale, 0.1f);
    const bool missile = IsMissileBurst(recipe.theme, recipe.rateOverDistance, recipe.burstCount);

    ps->main.simulationSpace = missile ? ParticleSystemSimulationSpace::World : Space(recipe);
    ps->main.startLifetime =
        missile ? MinMaxCurve::TwoConstants(l * 0.12f, l * 0.34f) : MinMaxCurve::TwoConstants(l * 0.08f, l * 0.22f);
    // Sparks outside a missile burst start at rest; the movement written for them is the velocity
    // over lifetime below.
    ps->main.startSpeed = missile ? MinMaxCurve::TwoConstants(v * 2.1f, v * 5.6f) : MinMaxCurve::Constant(0);
    ps->main.startSize = missile ? MinMaxCurve::TwoConstants(s * 0.08f, s * 0.22f)
                                 : MinMaxCurve::TwoConstants(s * 0.18f, s * 0.42f);
    ps->shape.radius = s * (missile ? 0.04f : 0.08f);

    // Assigned on every call, so a missile burst, a plain burst or a beam also switches off the
    // drift a trailing recipe left on.
    ps->velocityOverLifetime.enabled = !missile && TrailMode(recipe) && style != ProjectileVisualStyle::Beam;
    if (!missile) {
        // Drifting back along the emitter's own axes, also while off, so switching it on needs no rewrite.
        ps->velocityOverLifetime.space = ParticleSystemSimulationSpace::Local;
        ps->velocityOverLifetime.x = MinMaxCurve::TwoConstants(v * -2.2f, v * -0.65f);
        ps->velocityOverLifetime.y = MinMaxCurve::TwoConstants(v * -0.22f, v * 0.22f);
        ps->velocityOverLifetime.z = MinMaxCurve::Constant(0);
    }

    const Color c = recipe.color;
    // White at birth, the recipe's colour by 22% of the life, then the same hue fading to nothing.
    SetColorOverLifetime(*ps, Gradient(Color::White(), c, c.WithAlpha(0)));
    SetSizeOverLifetime(*ps, AnimationCurve({{0, 1}, {1, 0}}));
    ps->noise.enabled = false;

    ConfigureTextureSheet(*ps, recipe.theme, true);
}

void ConfigureTextureSheet(ParticleSystem& ps, ProjectileVfxTheme theme, bool allowSpriteSheet) {
    auto& sheet = ps.textureSheetAnimation;
    sheet.enabled = allowSpriteSheet && UsesSpriteSheet(theme);
    // When off, the grid values stay as they are; they are written again whenever the sheet is
    // switched on.
    if (!sheet.enabled) return;
    sheet.mode = engine::ParticleSystemAnimationMode::Grid;
    sheet.numTilesX = 3;
    sheet.numTilesY = 3;
    sheet.animation = engine::ParticleSystemAnimationType::WholeSheet;
    sheet.frameOverTime = MinMaxCurve::Constant(1);
    // 8 is the last index of the 3 × 3 grid above, so a change to the tile counts has to change it
    // too.
    sheet.startFrame = MinMaxCurve::TwoConstants(0, 8);
}

bool UsesSpriteSheet(ProjectileVfxTheme theme) {
    return theme == ProjectileVfxTheme::Explode || theme == ProjectileVfxTheme::Lightning;
}

// A negative rate counts as not trailing, just as in TrailMode, so the two can never both hold.
bool IsMissileBurst(ProjectileVfxTheme theme, float rateOverDistance, float burstCount) {
    return theme == ProjectileVfxTheme::Missile && rateOverDistance <= 0 && burstCount > 0;
}

namespace {

// Plain arrays, so that SetGradient can compare keys before it builds any gradient.
struct GradientKeys {
    engine::GradientColorKey colors[3];
    engine::GradientAlphaKey alphas[3];
};

// Each colour's alpha goes into a separate key at the same time as its colour, so both change in
// step.
GradientKeys KeysOf(Color start, Color middle, Color end) {
    return {{{start, 0}, {middle, 0.22f}, {end, 1}}, {{start.a, 0}, {middle.a, 0.22f}, {end.a, 1}}};
}

engine::Gradient GradientOf(const GradientKeys& keys) {
    return engine::Gradient({std::begin(keys.colors), std::end(keys.colors)},
                            {std::begin(keys.alphas), std::end(keys.alphas)});
}

}  // namespace

engine::Gradient Gradient(Color start, Color middle, Color end) { return GradientOf(KeysOf(start, middle, end)); }

// The comparison is exact and includes the mode, because equal keys would blend differently in
// another mode.
void SetGradient(engine::Gradient& target, Color start, Color middle, Color end) {
    const GradientKeys keys = KeysOf(start, middle, end);
    if (target.Mode() == engine::GradientMode::Blend && std::ranges::equal(target.ColorKeys(), keys.colors) &&
        std::ranges::equal(target.AlphaKeys(), keys.alphas))
        return;
    target = GradientOf(keys);
}

// Compares the object's own flag, not its state in the hierarchy, so a part under a switched-off
// parent still gets the right flag.
void SetActiveIfChanged(engine::GameObject* target, bool active) {
    if (target && target->ActiveSelf() != active) target->SetActive(active);
}

}  // namespace quorbit::ProjectileParticleVfxConfigurator

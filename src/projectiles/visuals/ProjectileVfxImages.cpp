/*
 * Draws small white images pixel by pixel and wraps them as sprites. A shape function turns a
 * pixel position into an alpha, and one shared loop writes that alpha into every pixel before the
 * upload. Nothing is cached here, so the caller has to keep what it gets.
 */
#include "projectiles/visuals/ProjectileVfxImages.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/PerlinNoise.h"

namespace quorbit::ProjectileVfxImages {
namespace {

using engine::Mathf::Clamp01;
using engine::Mathf::SmoothStep01;

// Pixel centres mapped onto (-1, 1).
struct Coordinates {
    // For n = 96 the first column has u = -0.99 and the last 0.99; r exceeds 1 towards the
    // corners.
    float u, v, r;
    Coordinates(int j, int i, int n)
        : u(2 * (j + 0.5f) / static_cast<float>(n) - 1),
          v(2 * (i + 0.5f) / static_cast<float>(n) - 1),
          r(std::sqrt(u * u + v * v)) {}
};


template <typename Alpha>
engine::Texture2DHandle Draw(const char* name, int n, Alpha alpha) {
    auto texture = std::make_shared<engine::Texture2D>(n, n, name);
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            texture->SetPixel(j, i, engine::Color32::FromColor(engine::Color::White().WithAlpha(alpha(j, i, n))));
    // Must follow the last SetPixel, since the pixels cannot be reached afterwards.
    texture->Apply(true);
    return texture;
}

}  // namespace

// Full out to r = 0.615 (1 - 1 / 2.6), then a smooth fall to 0 at r = 1.
float DiscAlpha(int j, int i, int n) { return SmoothStep01((1 - Coordinates(j, i, n).r) * 2.6f); }

float BeamLineAlpha(int j, int i, int n) {
    const Coordinates p(j, i, n);
    // c fades the last 1/18 at either end, and w narrows the bar there to 0.62 of its width. d1 is
    // the thin core, d2 the wider halo; together they can pass 1, hence the clamp.
    const float c = SmoothStep01((1 - std::fabs(p.u)) * 18);
    const float w = 0.62f + 0.38f * c;
    const float d1 = 1 - SmoothStep01((std::fabs(p.v) - 0.055f * w) / 0.13f);
    const float d2 = 1 - SmoothStep01((std::fabs(p.v) - 0.2f * w) / 0.38f);
    return Clamp01(c * (d1 + 0.46f * d2));
}

float SmokeAlpha(int j, int i, int n) {
    const Coordinates p(j, i, n);
    const float x = static_cast<float>(j), y = static_cast<float>(i);
    const float noise = Clamp01(0.55f * engine::Mathf::PerlinNoise(0.11f * x, 0.11f * y) +
                                0.45f * engine::Mathf::PerlinNoise(0.27f * x + 9, 0.27f * y));
    // The noise dims the puff to no less than 0.45 of its radial falloff, so it opens no holes.
    return Clamp01((1 - p.r) * 2.2f) * (0.45f + 0.55f * noise);
}

float SparkAlpha(int j, int i, int n) {
    const Coordinates p(j, i, n);
    // The brighter of a thin horizontal streak, gone at |v| = 0.125, and a round dot, gone at r =
    // 0.417.
    return std::max(Clamp01(1 - 8 * std::fabs(p.v)) * Clamp01(1 - 1.2f * std::fabs(p.u)), Clamp01(1 - 2.4f * p.r));
}

engine::Texture2DHandle DrawDisc() { return Draw("QB_ProjectileDisc", 96, DiscAlpha); }
engine::Texture2DHandle DrawBeamLine() { return Draw("QB_ProjectileBeamLine", 128, BeamLineAlpha); }
engine::Texture2DHandle DrawSmoke() { return Draw("QB_ProjectileSmoke", 96, SmokeAlpha); }
engine::Texture2DHandle DrawSpark() { return Draw("QB_ProjectileSpark", 64, SparkAlpha); }

engine::SpriteHandle WholeSprite(const engine::Texture2DHandle& texture) {
    const auto size = static_cast<float>(texture->Width());
    return std::make_shared<const engine::Sprite>(engine::Sprite{.name = texture->Name(),
                                                                 .rect = {0, 0, size, static_cast<float>(texture->Height())},
                                                                 .pivot = {0.5f, 0.5f},
                                                                 .pixelsPerUnit = size,
                                                                 .texture = texture});
}

}  // namespace quorbit::ProjectileVfxImages

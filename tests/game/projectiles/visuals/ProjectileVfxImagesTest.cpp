/*
 * Checks the projectile images first as plain alpha functions of column, row and image size, with
 * no texture involved, and then as the shared textures and sprites that ProjectileVfxMaterials
 * hands out. The last test ties the two halves together by comparing an uploaded pixel with the
 * same function. The sizes in its table must therefore equal those the materials draw with.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "projectiles/visuals/ProjectileVfxImages.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "support/EngineTest.h"

namespace {

namespace Images = quorbit::ProjectileVfxImages;
using quorbit::ProjectileVfxMaterials;
using ProjectileVfxImagesTest = testing_support::EngineTest;

// Distance of a pixel's centre from the image centre, 1 at the middle of an edge. The half pixel
// matters: for n = 64, columns 31 and 32 land at -1/64 and 1/64, so no pixel sits exactly in the
// middle.
float Radius(int j, int i, int n) {
    const float u = 2 * (j + 0.5f) / n - 1, v = 2 * (i + 0.5f) / n - 1;
    return std::sqrt(u * u + v * v);
}

TEST_F(ProjectileVfxImagesTest, DiscIsSolidToAboutSixTenthsAndEmptyPastTheRim) {
    constexpr int n = 96;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float r = Radius(j, i, n), alpha = Images::DiscAlpha(j, i, n);
            // Between 0.61 and 1 the alpha is compared with itself, so this binds only the solid
            // middle and the empty outside. The soft rim is left to the next check, which skips
            // the bands 0.61 to 0.62 and 0.99 to 1.
            const float expected = r <= 0.61f ? 1.0f : (r >= 1 ? 0.0f : alpha);
            EXPECT_FLOAT_EQ(alpha, expected) << j << ", " << i;
            EXPECT_TRUE(r <= 0.62f || r >= 0.99f || (alpha > 0 && alpha < 1)) << j << ", " << i;
        }
}

TEST_F(ProjectileVfxImagesTest, SparkIsBrightInTheMiddleAndEmptyInTheCorners) {
    constexpr int n = 64;
    for (const int i : {31, 32})
        for (const int j : {31, 32}) EXPECT_GT(Images::SparkAlpha(j, i, n), 0.9f);
    for (const auto& [j, i] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(Images::SparkAlpha(j, i, n), 0);
    // The horizontal streak reaches further than the round glint.
    EXPECT_GT(Images::SparkAlpha(48, 32, n), 0.3f);
    // The same two indices swapped give nothing, which fixes the streak to the horizontal axis and
    // the argument order to column, then row.
    EXPECT_EQ(Images::SparkAlpha(32, 48, n), 0);
}

TEST_F(ProjectileVfxImagesTest, BeamLineIsAHorizontalBarWithSoftEnds) {
    constexpr int n = 128;
    EXPECT_FLOAT_EQ(Images::BeamLineAlpha(64, 64, n), 1);
    EXPECT_LT(Images::BeamLineAlpha(0, 64, n), 0.1f);
    EXPECT_EQ(Images::BeamLineAlpha(64, 127, n), 0);
    // The halo is fainter than the core and wider.
    const float core = Images::BeamLineAlpha(64, 66, n), halo = Images::BeamLineAlpha(64, 80, n);
    EXPECT_GT(core, halo);
    EXPECT_GT(halo, 0);
}

TEST_F(ProjectileVfxImagesTest, SmokeStaysInsideItsPuffAndIsNeverSolid) {
    constexpr int n = 96;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float alpha = Images::SmokeAlpha(j, i, n);
            // The ceiling falls linearly to the rim: at radius 0.9 it is 0.22, and from radius 1
            // on it is 0, which with the next check leaves the corners empty.
            EXPECT_LE(alpha, std::max(0.0f, (1 - Radius(j, i, n)) * 2.2f) + 1e-6f) << j << ", " << i;
            EXPECT_GE(alpha, 0);
        }
}

struct Drawn {
    const char* name;
    // Returns a reference, so the lambdas in the table spell out their return type; a deduced one
    // would return a copy and leave the reference dangling.
    std::function<const engine::Texture2DHandle&()> texture;
    int size;
    std::function<float(int, int, int)> alpha;
};

TEST_F(ProjectileVfxImagesTest, SharedImagesAreDrawnOnceUploadedAndUnreadable) {
    const Drawn images[] = {
        {"disc", []() -> const engine::Texture2DHandle& { return ProjectileVfxMaterials::Disc()->texture; }, 96,
         Images::DiscAlpha},
        {"beam line", []() -> const engine::Texture2DHandle& { return ProjectileVfxMaterials::BeamLine()->texture; },
         128, Images::BeamLineAlpha},
        {"smoke", ProjectileVfxMaterials::SmokeTexture, 96, Images::SmokeAlpha},
        {"spark", ProjectileVfxMaterials::SparkTexture, 64, Images::SparkAlpha},
    };
    for (const Drawn& image : images) {
        SCOPED_TRACE(image.name);
        const engine::Texture2DHandle& texture = image.texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture.get(), image.texture().get());
        EXPECT_EQ(texture->Width(), image.size);
        EXPECT_EQ(texture->Height(), image.size);
        EXPECT_EQ(texture->MipmapCount(), 1);
        EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
        EXPECT_FALSE(texture->IsReadable());
        const int mid = image.size / 2;
        // Off the centre by three rows, so that column and row differ. The pixel is read from the
        // uploaded data because the texture itself is no longer readable.
        EXPECT_EQ(texture->UploadedPixel(mid, mid - 3),
                  engine::Color32::FromColor(engine::Color::White().WithAlpha(image.alpha(mid, mid - 3, image.size))));
    }
    for (const engine::SpriteHandle& sprite : {ProjectileVfxMaterials::Disc(), ProjectileVfxMaterials::BeamLine()}) {
        EXPECT_FLOAT_EQ(sprite->UnitSize().x, 1);
        EXPECT_FLOAT_EQ(sprite->UnitSize().y, 1);
        EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
    }
}

}  // namespace

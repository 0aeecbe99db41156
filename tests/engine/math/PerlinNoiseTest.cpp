/*
 * Pins down the noise by its properties instead of stored values: one half at whole coordinates, a
 * period of 256 on both axes, a range within 0 to 1, a gentle slope, and one half for coordinates
 * that are not finite.
 */
#include "engine/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::Mathf::PerlinNoise;

TEST(PerlinNoise, IsOneHalfOnTheLatticeAndRepeatsEvery256Units) {
    const float lattice[][2] = {{0, 0}, {1, 0}, {0, 1}, {-3, 7}, {255, 255}, {-1000, 42}};
    for (const auto& p : lattice) EXPECT_FLOAT_EQ(PerlinNoise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];

    const float points[][2] = {{0.3f, 0.7f}, {12.25f, -4.5f}, {-7.9f, 100.1f}};
    for (const auto& p : points) {
        // Adding 256 costs a float some of its low bits, so the shifted point lands slightly off
        // and the values are compared with a tolerance.
        EXPECT_NEAR(PerlinNoise(p[0] + 256, p[1]), PerlinNoise(p[0], p[1]), 1e-4f);
        EXPECT_NEAR(PerlinNoise(p[0], p[1] - 256), PerlinNoise(p[0], p[1]), 1e-4f);
    }
}

TEST(PerlinNoise, SpansTheUnitRangeAndVariesSmoothly) {
    // The extremes start at the opposite ends, so that the samples pull them outwards.
    float lowest = 1, highest = 0, largestStep = 0;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            const float x = i * 0.0731f - 11.0f, y = j * 0.0917f - 5.0f;
            const float value = PerlinNoise(x, y);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            largestStep = std::max(largestStep, std::fabs(PerlinNoise(x + 0.001f, y) - value));
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
    // A gradient noise has a bounded slope: a thousandth of a unit never moves it more than a few thousandths.
    EXPECT_LT(largestStep, 0.005f);
}

TEST(PerlinNoise, DiffersBetweenNeighbouringCellsAndAxes) {
    // The same spot within neighbouring cells, then swapped coordinates: a hash that ignored an
    // axis or treated both alike would give equal values.
    EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(1.5f, 0.5f));
    EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(0.5f, 1.5f));
    EXPECT_NE(PerlinNoise(0.25f, 0.75f), PerlinNoise(0.75f, 0.25f));
}

TEST(PerlinNoise, NonFiniteCoordinatesGiveOneHalf) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PerlinNoise(inf, 0.3f), 0.5f);
    EXPECT_EQ(PerlinNoise(0.3f, -inf), 0.5f);
    EXPECT_EQ(PerlinNoise(nan, nan), 0.5f);
}

}  // namespace

/*
 * Checks the random generator for repeatability, for the bounds of its ranges and for the spread
 * of its values and points. Every generator gets a fixed seed, so the sampled checks see the same
 * draws on each run and their tolerances do not fail by chance.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Random;
using RandomTest = testing_support::EngineTest;

// Takes the generator by reference, so the draws move the caller's sequence on.
std::vector<float> Values(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Value());
    return values;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), other(1235);
    EXPECT_EQ(Values(a, 200), Values(b, 200));
    EXPECT_NE(Values(a, 20), Values(other, 20));
    // By now a has drawn 220 values and b 200, so the ranges below agree only if seeding restarts
    // the sequence.
    a.SetSeed(1234);
    b.SetSeed(1234);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST_F(RandomTest, SequenceForASeedIsPinned) {
    // Seeded runs and their saves depend on these staying the same on every platform and build.
    Random random(42);
    const std::array<std::uint32_t, 4> expected = {1543815037u, 1481044185u, 3710778427u, 2324458198u};
    for (const std::uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);
}

TEST_F(RandomTest, SharedInstanceIsSeedableAndResets) {
    Random::Shared().SetSeed(7);
    Random reference(7);
    EXPECT_EQ(Values(Random::Shared(), 10), Values(reference, 10));
    engine::Engine::ResetStatics();
    // A reset puts the shared generator back at the start of seed 0, whatever it was seeded with
    // or had drawn.
    Random fresh(0);
    EXPECT_EQ(Values(Random::Shared(), 10), Values(fresh, 10));
}

TEST_F(RandomTest, ValueCoversTheClosedUnitInterval) {
    Random random(1);
    float lowest = 1, highest = 0;
    double sum = 0;
    constexpr int kDraws = 200'000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    // About 20 of the 200,000 draws should fall below 0.0001, and as many above 0.9999, so missing
    // either end means the values do not reach it.
    EXPECT_LT(lowest, 0.0001f);
    EXPECT_GT(highest, 0.9999f);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST_F(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
    Random random(2);
    for (int i = 0; i < 10'000; ++i) {
        const float v = random.Range(-18.0f, 18.0f);
        ASSERT_GE(v, -18.0f);
        ASSERT_LE(v, 18.0f);
        const float reversed = random.Range(2.8f, 1.8f);
        ASSERT_GE(reversed, 1.8f);
        ASSERT_LE(reversed, 2.8f);
        // Neither 0.1 nor 0.3 is exact in binary, so rounding while interpolating could step just
        // past an end.
        const float thirdish = random.Range(0.1f, 0.3f);
        ASSERT_GE(thirdish, 0.1f);
        ASSERT_LE(thirdish, 0.3f);
    }
    EXPECT_EQ(random.Range(5.0f, 5.0f), 5.0f);
}

TEST_F(RandomTest, IntRangeExcludesTheMaximum) {
    Random random(3);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30'000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<std::size_t>(v)];
    }
    // Each value is expected 10,000 times with a standard deviation of about 82, so 500 is a
    // margin of roughly six deviations.
    for (const int count : counts) EXPECT_NEAR(count, 10'000, 500);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-4, -3), -4);
    for (int i = 0; i < 1000; ++i) {
        // The first bound is included and the second excluded in this order too, so the results
        // are 1, 2 and 3.
        const int reversed = random.Range(3, 0);
        ASSERT_GE(reversed, 1);
        ASSERT_LE(reversed, 3);
        // The width of this range, 2^32 - 1, does not fit in an int, so a signed subtraction would
        // overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST_F(RandomTest, PointsLieInsideOrOnTheUnitShapes) {
    Random random(4);
    engine::Vector3 sphereSum;
    for (int i = 0; i < 20'000; ++i) {
        ASSERT_LE(random.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        ASSERT_LE(random.InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        const engine::Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sphereSum += on;
    }
    // Evenly spread directions cancel out: the mean of 20,000 unit vectors has a length of about
    // 0.007, while a bias to one side would push it past the limit.
    EXPECT_LT((sphereSum / 20'000.0f).Magnitude(), 0.03f);
    // Uniform in area: about a quarter of the points fall within half the radius.
    int inner = 0;
    for (int i = 0; i < 20'000; ++i) inner += random.InsideUnitCircle().Magnitude() < 0.5f ? 1 : 0;
    EXPECT_NEAR(inner / 20'000.0, 0.25, 0.02);
}

}  // namespace

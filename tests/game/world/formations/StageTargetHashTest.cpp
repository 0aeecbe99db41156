/*
 * Checks the repeatable pseudo-random helpers used to scatter stage targets: a divisor function, a
 * step that shares no divisor with a count, a slot permutation and hash-based noise. A step
 * coprime to the count visits every slot once before it repeats, which is the property the
 * permutation tests rely on. The functions are called with plain numbers and no fixture, and the
 * same inputs have to give the same output.
 */
#include "world/formations/StageTargetHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace quorbit {
namespace {

using namespace StageTargetHash;

// Signs are ignored, and a zero gives the other number's magnitude. Two zeroes give 1, not the 0
// of the usual convention.
TEST(StageTargetHash, GreatestCommonDivisorTreatsSignsAndZeroes) {
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {{12, -18, 6}, {-9, 0, 9}, {7, 1, 1}, {0, 0, 1}, {8, 12, 4}, {5, 7, 1}};
    for (const Case& c : cases) EXPECT_EQ(GreatestCommonDivisor(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

// The seed's remainder is raised to at least 1 and the search begins one above it: 13 % 5 = 3
// makes 4 the first candidate, while −3 becomes 1 and makes it 2. A count of 1 or less gives 1.
TEST(StageTargetHash, CoprimeStepTakesTheFirstCoprimeCandidateAfterTheSeed) {
    struct Case {
        int count, seed, expected;
    };
    const Case cases[] = {
        {4, 0, 3},   // candidate 2 shares the divisor 2 with 4
        {6, 4, 5},   //
        {6, 0, 5},   // 2, 3 and 4 share a divisor with 6
        {7, 6, 1},   // candidate 7 is the count itself; the next wraps to 1
        {5, 13, 4},  // the seed is taken modulo the count
        {5, -3, 2},  // a negative remainder starts at 1
        {1, 0, 1},  {1, 7, 1}, {1, -3, 1}, {0, 5, 1}, {-2, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CoprimeStep(c.count, c.seed), c.expected) << c.count << ", " << c.seed;
}

TEST(StageTargetHash, PermuteSlotSpreadsTheSlotsOfALine) {
    struct Case {
        int group;
        std::vector<int> expected;
    };
    const Case cases[] = {{0, {2, 0, 3, 1, 4}}, {1, {1, 4, 2, 0, 3}}};
    for (const Case& c : cases) {
        std::vector<int> actual;
        for (int slot = 0; slot < 5; ++slot) actual.push_back(PermuteSlot(slot, 5, c.group, 743, 1));
        EXPECT_EQ(actual, c.expected) << "line " << c.group;
    }
    // A line with one slot or none has position 0 only, even for a slot number beyond its count.
    for (int slot : {0, 1, 5}) {
        EXPECT_EQ(PermuteSlot(slot, 1, 3, 743, 1), 0);
        EXPECT_EQ(PermuteSlot(slot, 0, 3, 743, 1), 0);
    }
}

// Sorted positions must read 0, 1, 2 and so on; a duplicate or a gap would put two targets in one
// place and leave another empty.
TEST(StageTargetHash, PermuteSlotIsAPermutationOfEveryLine) {
    for (int stage : {1, 7, 240}) {
        for (int salt : {701, 743, 911}) {
            for (int count = 2; count <= 12; ++count) {
                for (int group = 0; group < 20; ++group) {
                    std::vector<int> positions;
                    for (int slot = 0; slot < count; ++slot)
                        positions.push_back(PermuteSlot(slot, count, group, salt, stage));
                    std::sort(positions.begin(), positions.end());
                    for (int slot = 0; slot < count; ++slot) {
                        ASSERT_EQ(positions[static_cast<std::size_t>(slot)], slot)
                            << "count " << count << ", line " << group << ", salt " << salt << ", stage " << stage;
                    }
                }
            }
        }
    }
}

TEST(StageTargetHash, NoiseIsRepeatableAndDependsOnEveryInput) {
    EXPECT_EQ(PositiveNoise(3, 11, 2), PositiveNoise(3, 11, 2));
    EXPECT_NE(PositiveNoise(3, 11, 2), PositiveNoise(3, 29, 2));
    EXPECT_NE(PositiveNoise(3, 11, 2), PositiveNoise(4, 11, 2));
    EXPECT_NE(PositiveNoise(3, 11, 2), PositiveNoise(3, 11, 3));
    // Centred noise stretches 0..1 to −1..1, so 0.25 becomes −0.5.
    EXPECT_FLOAT_EQ(CenteredNoise(3, 11, 2), 2 * PositiveNoise(3, 11, 2) - 1);

    // The extremes start at the opposite ends, so the first sample replaces them.
    float lowest = 1, highest = 0;
    int largestHash = 0, smallestHash = std::numeric_limits<int>::max();
    for (int n = 0; n < 2000; ++n) {
        const float noise = PositiveNoise(n, 907, 5);
        lowest = std::min(lowest, noise);
        highest = std::max(highest, noise);
        largestHash = std::max(largestHash, PositiveHash(n, 907, 5));
        smallestHash = std::min(smallestHash, PositiveHash(n, 907, 5));
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // The hash keeps 31 bits where the noise keeps 24.
    EXPECT_GE(smallestHash, 0);
    EXPECT_GT(largestHash, 1 << 24);
}

}  // namespace
}  // namespace quorbit

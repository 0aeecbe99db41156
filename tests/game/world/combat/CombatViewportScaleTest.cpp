/*
 * Checks that the combat scale is the reference size divided by the current one, held between 0.1
 * and 1. The scale is static state: Configure replaces it and Reset returns it to 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/EngineTest.h"
#include "world/combat/CombatViewportScale.h"

namespace quorbit {
namespace {

class CombatViewportScaleTest : public testing_support::EngineTest {};

TEST_F(CombatViewportScaleTest, ScalesByTheZoomBetweenATenthAndOne) {
    EXPECT_EQ(CombatViewportScale::WorldScale(), 1);
    struct Case {
        float reference, current, scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 5 / 100 gives 0.05 and is raised to 0.1, and 10 / 5 gives 2 and is cut to 1. A zero,
    // negative or NaN size gives 1.
    const Case cases[] = {{5, 10, 0.5f}, {5, 100, 0.1f}, {10, 5, 1},  {8, 8, 1},
                          {0, 5, 1},     {5, -1, 1},     {nan, 5, 1}, {5, nan, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << " / " << c.current);
        CombatViewportScale::Configure(5, 20);  // a zoom that every case replaces
        CombatViewportScale::Configure(c.reference, c.current);
        EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), c.scale);
        EXPECT_FLOAT_EQ(CombatViewportScale::Apply(3), 3 * c.scale);
    }
    CombatViewportScale::Configure(5, 10);
    CombatViewportScale::Reset();
    EXPECT_EQ(CombatViewportScale::WorldScale(), 1);
}

}  // namespace
}  // namespace quorbit

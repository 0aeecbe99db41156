/*
 * Checks the pure formulas for movement speed and attack interval with tables of named or printed
 * cases. Both need no fixture, as the results depend on the arguments alone. The cases concentrate
 * on the limits: caps, negative input, NaN and zero divisors.
 */
#include "progression/AttackSpeedRules.h"
#include "progression/MovementSpeedRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorbit {
namespace {

TEST(MovementSpeedRules, FormulasFloorTheirInputsAndClampTheirResults) {
    // Comparisons with NaN are false, so a plain clamp could let it through; the rules must turn
    // it into 0.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float actual, expected;
    };
    // Results stay between 0 and 10. For example, the automatic speed 3 * 1.5 is 4.5, but 8 * 2 =
    // 16 is cut to 10.
    for (const Case& c : {
             Case{"player", MovementSpeedRules::PlayerSpeed(2, 1.5f), 4.5f},
             Case{"player capped", MovementSpeedRules::PlayerSpeed(4, 3), 10},
             Case{"player negative engine", MovementSpeedRules::PlayerSpeed(-2, 3), 0},
             Case{"player NaN boost", MovementSpeedRules::PlayerSpeed(2, NaN), 0},
             Case{"auto", MovementSpeedRules::AutoMoveSpeed(3, 1.5f), 4.5f},
             Case{"auto capped", MovementSpeedRules::AutoMoveSpeed(8, 2), 10},
             Case{"auto negative base", MovementSpeedRules::AutoMoveSpeed(-1, 2), 0},
             Case{"manual", MovementSpeedRules::ManualContentSpeed(5), 6},
             Case{"manual capped", MovementSpeedRules::ManualContentSpeed(9), 10},
             Case{"apply", MovementSpeedRules::Apply(7.5f), 7.5f},
             Case{"apply above", MovementSpeedRules::Apply(11), 10},
             Case{"apply below", MovementSpeedRules::Apply(-1), 0},
             Case{"apply NaN", MovementSpeedRules::Apply(NaN), 0},
         }) {
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(AttackSpeedRules, TheIntervalNeverDropsBelowTheMinimumOrDividesByZero) {
    struct Case {
        float weapon, minimum, upgrade, skin, expected;
    };
    // The weapon's interval is divided by upgrade times skin: 1 / (2 * 2) = 0.25, while 1 / (3 *
    // 2) is about 0.167 and is raised to the minimum 0.2. All zeros must still give a finite 100.
    for (const Case& c :
         {Case{1, 0.2f, 3, 2, 0.2f}, Case{1, 0.1f, 2, 2, 0.25f}, Case{2, 0, 1, 1, 2}, Case{0, 0, 0, 0, 100}}) {
        EXPECT_FLOAT_EQ(AttackSpeedRules::Interval(c.weapon, c.minimum, c.upgrade, c.skin), c.expected)
            << c.weapon << " " << c.minimum << " " << c.upgrade << " " << c.skin;
    }
}

}  // namespace
}  // namespace quorbit

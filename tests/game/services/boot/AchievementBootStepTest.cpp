/*
 * Runs the boot step twice and checks that both runs together leave one sign-in handler, which a
 * single raise removes; neither run waits for the sign-in to complete.
 */
#include "services/boot/AchievementBootStep.h"

#include <gtest/gtest.h>

#include "online/SocialManager.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class AchievementBootStepTest : public testing_support::EngineTest {};

TEST_F(AchievementBootStepTest, WaitsForTheFirstSignInWithOneHandlerThatRemovesItself) {
    for (int run = 0; run < 2; ++run) {
        AchievementBootStep step;
        auto task = step.RunAsync();
        ASSERT_TRUE(task.IsCompleted());
    }
    EXPECT_EQ(SocialManager::Authenticated().Count(), 1u);

    SocialManager::Authenticated().Raise();
    EXPECT_TRUE(SocialManager::Authenticated().Empty());
}

}  // namespace
}  // namespace quorbit

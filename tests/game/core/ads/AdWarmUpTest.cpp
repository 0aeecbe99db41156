/*
 * Checks that the ad preload runs once both a request and a preloader have arrived, in either
 * order, and not again until the statics are reset.
 */
#include "core/ads/AdWarmUp.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace quorbit {
namespace {

class AdWarmUpTest : public testing_support::EngineTest {
protected:
    int preloads = 0;
    std::function<void()> Preloader() {
        return [this] { ++preloads; };
    }
};

TEST_F(AdWarmUpTest, WhicheverComesSecondRunsThePreloadOncePerProcess) {
    AdWarmUp::Request();
    EXPECT_EQ(preloads, 0);
    AdWarmUp::SetPreloader(Preloader());
    EXPECT_EQ(preloads, 1);
    AdWarmUp::SetPreloader(Preloader());
    AdWarmUp::Request();
    EXPECT_EQ(preloads, 1);

    // The reset forgets the earlier request too, so a preloader alone does not run.
    engine::Engine::ResetStatics();
    AdWarmUp::SetPreloader(Preloader());
    EXPECT_EQ(preloads, 1);
    AdWarmUp::Request();
    AdWarmUp::Request();
    EXPECT_EQ(preloads, 2);
}

TEST_F(AdWarmUpTest, PreloaderThatCallsBackInRunsOnce) {
    AdWarmUp::SetPreloader([this] {
        ++preloads;
        AdWarmUp::Request();
        // Both nested calls meet a preload already under way; a recursion would push the count
        // past 1.
        AdWarmUp::SetPreloader(Preloader());
    });
    AdWarmUp::Request();
    EXPECT_EQ(preloads, 1);
}

}  // namespace
}  // namespace quorbit

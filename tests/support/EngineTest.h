#pragma once
// Base fixture: every test starts from clean static state and can step frames.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetStatics(); }
    void TearDown() override { engine::Engine::ResetStatics(); }

    static void Frame(double seconds = 1.0 / 60.0) { engine::Engine::Tick(seconds); }
    static void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(seconds);
    }
    static void Seconds(double seconds) { engine::Engine::Advance(seconds); }
};

}  // namespace testing_support

#pragma once
// Base fixture: every test starts from clean static state, with the app's default data folder empty
// in the process's sandbox home, where a statics reset inside the test leaves it; and can step frames.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/Sandbox.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetStatics();
        Sandbox::ClearHome();
    }
    void TearDown() override { engine::Engine::ResetStatics(); }

    static void Frame(double seconds = 1.0 / 60.0) { engine::Engine::Tick(seconds); }
    static void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(seconds);
    }
    static void Seconds(double seconds) { engine::Engine::Advance(seconds); }
};

}  // namespace testing_support

#pragma once
// Base fixture: every test starts from clean static state, with the app's data folder in a
// fresh temporary folder, and can step frames.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/files/DataPaths.h"
#include "support/TempFolder.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetStatics();
        platform::DataPaths::SetDataFolder(dataFolder_.Path());
    }
    void TearDown() override { engine::Engine::ResetStatics(); }

    static void Frame(double seconds = 1.0 / 60.0) { engine::Engine::Tick(seconds); }
    static void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(seconds);
    }
    static void Seconds(double seconds) { engine::Engine::Advance(seconds); }

private:
    TempFolder dataFolder_;
};

}  // namespace testing_support

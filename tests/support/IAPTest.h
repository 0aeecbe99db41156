#pragma once
// Base fixture of the purchase tests: a fresh data folder for the preference store, and a restart.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace testing_support {

class IAPTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::DataPaths::SetDataFolder(folder_.Path());
    }
    // As a new launch on the same device: every static resets, unflushed preferences are lost.
    void Restart() {
        engine::Engine::ResetStatics();
        platform::DataPaths::SetDataFolder(folder_.Path());
    }

private:
    TempFolder folder_;
};

}  // namespace testing_support

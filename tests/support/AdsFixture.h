#pragma once
// Clean statics, a preference store in a temporary folder, and a fake provider in every advert slot.

#include <memory>

#include "framework/ads/Ads.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/FakeAdProvider.h"
#include "support/TempFolder.h"

namespace testing_support {

class AdsFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartRun();
    }

    // As a new run of the process: statics reset, time back to 0, new fakes in the slots.
    void StartRun() {
        engine::Engine::ResetStatics();
        platform::DataPaths::SetDataFolder(folder.Path() / "data");
        for (int i = 0; i < halvicorn::AdTypeCount; ++i) {
            fakes[i] = std::make_shared<FakeAdProvider>(static_cast<halvicorn::AdType>(i));
            halvicorn::Ads::SetProvider(fakes[i]);
        }
    }

    FakeAdProvider& Fake(halvicorn::AdType type) { return *fakes[static_cast<int>(type)]; }

    TempFolder folder;
    std::shared_ptr<FakeAdProvider> fakes[halvicorn::AdTypeCount];
};

}  // namespace testing_support

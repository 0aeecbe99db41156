#pragma once
// An initialised advert policy over fake providers and fake neighbours, with a virtual real clock and
// server clock that advance together.

#include <memory>

#include "core/ads/AdManager.h"
#include "engine/core/Log.h"
#include "support/AdsFixture.h"
#include "support/FakeAdPolicyServices.h"

namespace testing_support {

class AdManagerFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        manager.Initialize();
        for (auto& fake : fakes) fake->ready = true;
    }
    void TearDown() override {
        manager.Clear();
        AdsFixture::TearDown();
    }

    // Real seconds pass in one frame, and the server clock moves with them when it is known.
    void Advance(double seconds) {
        Frame(seconds);
        if (services->serverNow) *services->serverNow += static_cast<std::int64_t>(seconds);
    }

    // A full-screen ad of the format is displayed and closed now, as the provider reports it.
    void ShowAndClose(halvicorn::AdType type, const halvicorn::AdPlacement& placement = "elsewhere") {
        Fake(type).displayed.Raise(placement);
        Fake(type).closed.Raise(placement);
    }

    engine::LogCapture log;
    std::shared_ptr<FakeAdPolicyServices> services = std::make_shared<FakeAdPolicyServices>();
    quorbit::AdManager manager{services};
};

}  // namespace testing_support

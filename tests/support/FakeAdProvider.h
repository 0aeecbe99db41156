#pragma once
// An advert provider whose readiness tests set and whose events tests raise; it records what the hub asks.

#include <string>
#include <vector>

#include "framework/ads/IAdProvider.h"

namespace testing_support {

class FakeAdProvider final : public halvicorn::IAdProvider {
public:
    explicit FakeAdProvider(halvicorn::AdType type) : type(type) {}

    halvicorn::AdType type;
    bool ready = false;
    int loads = 0;
    int hides = 0;
    std::vector<halvicorn::AdPlacement> shows;

    Signal loaded;
    Signal failedToLoad;
    PlacementSignal displayed;
    PlacementSignal closed;
    RevenueSignal revenue;
    PlacementSignal rewarded;

    // Number of handlers on each of the six events, in interface order.
    std::vector<std::size_t> HandlerCounts() const {
        return {loaded.Count(), failedToLoad.Count(), displayed.Count(),
                closed.Count(), revenue.Count(),      rewarded.Count()};
    }

    halvicorn::AdType Type() const override { return type; }
    std::string Network() const override { return "Fake"; }
    bool IsReady() const override { return ready; }
    void Load() override { ++loads; }
    void Show(const halvicorn::AdPlacement& placement) override { shows.push_back(placement); }
    void Hide() override { ++hides; }

    Signal& OnLoaded() override { return loaded; }
    Signal& OnFailedToLoad() override { return failedToLoad; }
    PlacementSignal& OnDisplayed() override { return displayed; }
    PlacementSignal& OnClosed() override { return closed; }
    RevenueSignal& OnRevenue() override { return revenue; }
    PlacementSignal& OnRewarded() override { return rewarded; }
};

}  // namespace testing_support

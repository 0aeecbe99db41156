#pragma once
// Fixture for the server clock: a local backend on loopback as the real peer, its clock set by the
// test, and the game pointed at it. The device clock starts at the server's time.

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/core/FrameLoop.h"
#include "engine/core/WallClock.h"
#include "online/PublisherBackend.h"
#include "platform/backend/LocalBackend.h"
#include "support/EngineTest.h"

namespace testing_support {

class TimeBackendTest : public EngineTest {
protected:
    static constexpr std::int64_t ServerNow = 1766700000;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(backend.Start());
        quorbit::PublisherBackend::SetBaseUrl(backend.BaseUrl());
        engine::WallClock::SetUtcNow(static_cast<double>(ServerNow));
    }

    // Runs frames (paced while a request is in flight) until done or the virtual seconds have passed.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        return engine::FrameLoop().RunUntil(done, maxSeconds);
    }

    std::atomic<std::int64_t> serverTime{ServerNow};
    platform::LocalBackend backend{{.clock = [this] { return serverTime.load(); }}};
};

}  // namespace testing_support

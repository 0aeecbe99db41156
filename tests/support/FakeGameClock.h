#pragma once
// A game clock whose trust and answer tests set directly.

#include <optional>

#include "framework/idle/IGameClock.h"

namespace testing_support {

class FakeGameClock final : public halvicorn::IGameClock {
public:
    bool trusted = true;
    // Nothing makes TryGetUtcNow fail.
    std::optional<halvicorn::UtcTime> now;

    bool IsTrusted() const override { return trusted; }
    std::optional<halvicorn::UtcTime> TryGetUtcNow() const override { return now; }
};

}  // namespace testing_support

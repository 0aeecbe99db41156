#pragma once
// The game's clock for the daily rules: the server clock, trusted exactly while it is synchronised.

#include <optional>

#include "framework/idle/IGameClock.h"

namespace quorbit {

class ServerGameClockAdapter final : public halvicorn::IGameClock {
public:
    // The one instance the game hands to the daily rules.
    static ServerGameClockAdapter& Instance();

    bool IsTrusted() const override;
    // The server clock's current time; none before it is synchronised.
    std::optional<halvicorn::UtcTime> TryGetUtcNow() const override;
};

}  // namespace quorbit

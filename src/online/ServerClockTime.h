#pragma once
// The server clock as the game's daily rules read it (ServerTime's source).

#include "core/time/IServerTime.h"

namespace quorbit {

class ServerClockTime final : public IServerTime {
public:
    bool TryGetUnixSeconds(std::int64_t& seconds) const override;
    // One background synchronisation attempt; a running one is joined.
    void RequestSynchronize() override;
    engine::Task<bool> SynchronizeAsync(int attempts) override;
};

}  // namespace quorbit

#pragma once
// The account session check as a source of server time. The server clock asks it instead of the
// time endpoint while it is usable; nothing provides one until the account backend is built.

#include <cstdint>
#include <optional>

#include "engine/async/Task.h"

namespace quorbit {

class IAccountSessionTimeSource {
public:
    virtual ~IAccountSessionTimeSource() = default;

    // True while the account backend can check the session.
    virtual bool IsUsable() const = 0;
    // Checks the session; the server's time in Unix seconds from its answer, or none when the
    // check failed. Never faults.
    virtual engine::Task<std::optional<std::int64_t>> CheckSessionAsync() = 0;
};

}  // namespace quorbit

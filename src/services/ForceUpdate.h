#pragma once
// The forced-update check. Least form until the backend adapters land: no minimum version is
// known, so no update is ever required.

#include <string>

namespace quorbit {

class ForceUpdate {
public:
    ForceUpdate() = delete;

    static bool IsUpdateRequired() { return false; }
    static std::string CurrentVersion() { return {}; }
    static std::string MinimumVersion() { return {}; }
};

}  // namespace quorbit

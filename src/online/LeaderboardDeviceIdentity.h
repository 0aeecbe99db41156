#pragma once
// This device's leaderboard guest identity and its binding to a restored save file.
// Least form until the online services land: no identity is kept and no file is rewritten.

#include <string>

namespace quorbit {

class LeaderboardDeviceIdentity {
public:
    LeaderboardDeviceIdentity() = delete;

    // Makes sure this device's guest identity exists before a cloud copy can replace the save file.
    static void CaptureBeforeCloudSync() {}
    // True when nothing had to change, there is no file, or the rewrite succeeded; false with the reason.
    static bool ApplyToPlayerSaveBeforeLoad([[maybe_unused]] std::string& error) { return true; }
};

}  // namespace quorbit

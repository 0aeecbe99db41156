#pragma once
// The cloud copy of the player document. Least form until cloud save lands: nothing is recorded
// and no account is ever committed, so there is never a mismatch.

namespace quorbit {

class CloudSaveSystem {
public:
    CloudSaveSystem() = delete;

    // Records the local save state at start-up for the later hand-off.
    static void CaptureStartupLocalSnapshot() {}
    // True when the current and the committed account ids are both set and differ.
    static bool HasAccountMismatch() { return false; }
    // True while the player still has to choose between the local and the cloud save.
    static bool HasPendingConflict() { return false; }
    // Asks for an upload of the save at once when automatic upload is on.
    static void RequestCriticalCheckpoint() {}
};

}  // namespace quorbit

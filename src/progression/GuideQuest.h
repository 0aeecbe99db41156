#pragma once
// The guide-quest tracks. Least form until progression lands: no catalogue is loaded.

namespace quorbit {

class GuideQuest {
public:
    GuideQuest() = delete;

    // Loads the catalogue and the saved track states once; later calls do nothing.
    static void Initialize() {}
};

}  // namespace quorbit

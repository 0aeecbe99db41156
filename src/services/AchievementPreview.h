#pragma once
// The achievement preview after the login popups. Least form until the achievement preview lands: it shows
// nothing.

namespace quorbit {

class AchievementPreview {
public:
    AchievementPreview() = delete;

    // Whether a preview was shown.
    static bool TryShowOnce() { return false; }
};

}  // namespace quorbit

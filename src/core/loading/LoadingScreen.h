#pragma once
// The game's side of the loading screen: the loader's progress as the overlay shows it.

namespace quorbit {

class LoadingScreen {
public:
    // Loader progress = max(current progress, clamp(p, 0, 1)).
    static void SetProgressAtLeast(float p);
};

}  // namespace quorbit

#pragma once
// Holds back the first loading of adverts until both the advertising start-up step has handed over its
// preloader and the first loading screen has gone; whichever comes second runs the preload, once per
// process. Main thread only.

#include <functional>

namespace quorbit {

class AdWarmUp {
public:
    AdWarmUp() = delete;

    // Stores the action that loads the banner, interstitial and rewarded ad, and runs it when the
    // request has come and no preload ran yet.
    static void SetPreloader(std::function<void()> preload);
    // The first loading has finished: runs the stored preloader unless a preload ran already.
    static void Request();

    // No preloader, not requested, not preloaded.
    static void ResetStatics();
};

}  // namespace quorbit

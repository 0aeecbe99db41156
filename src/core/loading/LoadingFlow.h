#pragma once
// The loading bar's policy: fixed fractions for each phase of the start-up, and a bar that
// never goes down.

#include "framework/loading/ILoaderUI.h"

namespace quorbit {

class LoadingFlow {
public:
    static constexpr float BootStart = 0.02f;
    static constexpr float BootEnd = 0.30f;

    // The bar's fraction at boot progress p: BootStart + (BootEnd - BootStart) × clamp(p, 0, 1).
    static float BootProgress(float p);
    // Ensures the start-up overlay and shows the loader with the type unless one is showing.
    static void Show(halvicorn::LoadingType type = halvicorn::LoadingType::SceneLoad);
    // Raises the loader's progress to p; never lowers it.
    static void SetAtLeast(float p);
};

}  // namespace quorbit

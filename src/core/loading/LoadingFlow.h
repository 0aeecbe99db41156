#pragma once
// The loading bar's policy: fixed fractions for each phase of the start-up, and a bar that
// never goes down.

namespace quorbit {

class LoadingFlow {
public:
    static constexpr float BootStart = 0.02f;
    static constexpr float BootEnd = 0.30f;

    // The bar's fraction at boot progress p: BootStart + (BootEnd - BootStart) × clamp(p, 0, 1).
    static float BootProgress(float p);
    // Raises the loader's progress to p; never lowers it.
    static void SetAtLeast(float p);
};

}  // namespace quorbit

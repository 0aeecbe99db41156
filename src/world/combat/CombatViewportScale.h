#pragma once
// Shrinks world lengths while a mode zooms the camera out, so ranges and widths keep their size on screen.
// Main thread only.

namespace quorbit {

class CombatViewportScale {
public:
    CombatViewportScale() = delete;

    // 1 at start and after Reset, else in [0.1, 1].
    static float WorldScale();
    // reference / current clamped to [0.1, 1]; Reset when either is ≤ 0 (or not a number).
    static void Configure(float referenceOrthographicSize, float currentOrthographicSize);
    // Back to 1; also runs at every statics reset.
    static void Reset();
    static float Apply(float worldValue) { return worldValue * WorldScale(); }
};

}  // namespace quorbit

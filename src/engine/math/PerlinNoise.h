#pragma once
// Two-dimensional gradient noise (improved Perlin noise over a fixed permutation), in single precision.

namespace engine::Mathf {

// Smooth noise at (x, y), in [0, 1]; exactly 0.5 at every integer lattice point. The same point always
// gives the same value, and the pattern repeats every 256 units on each axis. A non-finite coordinate
// gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf

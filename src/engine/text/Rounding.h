#pragma once
// Rounding of doubles to a number of decimals. The value is multiplied by 10^digits in binary and
// the product rounded, so whether a decimal tie is one depends on that product: 1.005 × 100 is
// 100.49999… (two digits give 1), 2.675 × 100 rounds to exactly 267.5 (two digits give 2.68).

namespace engine {

// Nearest value with `digits` decimals (clamped to 0–15), ties to the even neighbour:
// 2.5 → 2, 3.5 → 4, -2.5 → -2. Values of 1e16 and beyond, NaN and infinities come back unchanged.
double RoundHalfToEven(double value, int digits = 0);
// As RoundHalfToEven, ties away from zero: 2.5 → 3, -2.5 → -3.
double RoundHalfUp(double value, int digits = 0);

}  // namespace engine

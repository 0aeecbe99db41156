#pragma once
// The integer hash behind every procedural target position: a value mixed from an index (a target, line
// or row number), a fixed salt and the stage, so a stage lays out the same way on every play. All
// arithmetic wraps as unsigned 32-bit.

namespace quorbit::StageTargetHash {

// A non-negative 31-bit hash of (n, salt, stage).
int PositiveHash(int n, int salt, int stage);
// The hash's low 24 bits as a fraction in [0, 1].
float PositiveNoise(int n, int salt, int stage);
// PositiveNoise mapped to [-1, 1].
float CenteredNoise(int n, int salt, int stage);

// Euclid's algorithm on |a| and |b|; a result below 2 (gcd(0, 0) included) is 1.
int GreatestCommonDivisor(int a, int b);
// A step in 1..count coprime with count, chosen from seed; 1 for a count of 0 or less.
int CoprimeStep(int count, int seed);
// Where slot (0..count - 1) of line group lands among the line's count positions: distinct slots of one
// line land on distinct positions, in an order that differs per line, salt and stage; 0 below 2 slots.
int PermuteSlot(int slot, int count, int group, int salt, int stage);

}  // namespace quorbit::StageTargetHash

#pragma once
// The kind of a floating damage number and of a hit sound. A damage roll gives only Auto and Critical.

namespace quorbit {

enum class DamageTextKind { Auto = 0, Normal = 1, Heavy = 2, Critical = 3, Finisher = 4 };

}  // namespace quorbit

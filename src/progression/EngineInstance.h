#pragma once
// One owned engine.

#include <cstdint>

#include "core/data/EngineType.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {

struct EngineInstance {
    std::int32_t Id = 0;  // 0 is no engine
    // Kept as stored, even outside the grade ladder: read it through a bounds-checked lookup.
    WeaponGrade Grade = WeaponGrade::D;
    EngineType Type = EngineType::Engine1;

    bool operator==(const EngineInstance&) const = default;
};

}  // namespace quorbit

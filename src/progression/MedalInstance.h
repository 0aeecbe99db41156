#pragma once
// One owned medal.

#include <cstdint>
#include <string>

namespace quorbit {

struct MedalInstance {
    std::int32_t Id = 0;  // 0 is no medal
    std::string Name;     // the name of its Medal design row

    bool operator==(const MedalInstance&) const = default;
};

}  // namespace quorbit

#pragma once
// Game modes; their member names key the content design rows and the player document.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class ContentType { Idle = 0, Boss = 2, MilkyWay = 3, Challenge = 4, Invasion = 5 };

template <>
struct EnumMembers<ContentType> {
    static constexpr std::pair<std::string_view, ContentType> List[] = {
        {"Idle", ContentType::Idle},           {"Boss", ContentType::Boss},         {"MilkyWay", ContentType::MilkyWay},
        {"Challenge", ContentType::Challenge}, {"Invasion", ContentType::Invasion},
    };
};

}  // namespace quorbit

/*
 * Pairs the enumeration with the name list that the EnumNames.h templates search, so a new engine
 * needs an entry in both.
 */
#pragma once
// Engine types Engine1 to Engine13.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class EngineType {
    // Values start at 0, one below the number in the name: the text Engine1 parses to 0, but the
    // text 1 gives Engine2.
    Engine1 = 0,
    Engine2,
    Engine3,
    Engine4,
    Engine5,
    Engine6,
    Engine7,
    Engine8,
    Engine9,
    Engine10,
    Engine11,
    Engine12,
    Engine13,
};

template <>
struct EnumMembers<EngineType> {
    // EnumValues copies this order unchanged, so it must stay in value order.
    static constexpr std::pair<std::string_view, EngineType> List[] = {
        {"Engine1", EngineType::Engine1},   {"Engine2", EngineType::Engine2},   {"Engine3", EngineType::Engine3},
        {"Engine4", EngineType::Engine4},   {"Engine5", EngineType::Engine5},   {"Engine6", EngineType::Engine6},
        {"Engine7", EngineType::Engine7},   {"Engine8", EngineType::Engine8},   {"Engine9", EngineType::Engine9},
        {"Engine10", EngineType::Engine10}, {"Engine11", EngineType::Engine11}, {"Engine12", EngineType::Engine12},
        {"Engine13", EngineType::Engine13},
    };
};

}  // namespace quorbit

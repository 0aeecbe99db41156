#pragma once
// The fifteen design tables of the game, loaded in a fixed order from GameData's current source, each
// required to hold rows, then the core rows checked. The boot step sets the source and reports progress.

#include <functional>

namespace quorbit::GameDataSchedule {

inline constexpr int TableCount = 15;

// Loads every table in order, calling onProgress(loaded, TableCount) after each one; throws GameDataError
// at the first missing table or row (tables loaded before it stay registered).
void LoadAll(const std::function<void(int loaded, int total)>& onProgress);

}  // namespace quorbit::GameDataSchedule

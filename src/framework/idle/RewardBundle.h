#pragma once
// A list of rewards granted together.

#include <utility>
#include <vector>

#include "framework/idle/RewardEntry.h"

namespace halvicorn {

class RewardBundle {
public:
    // No rewards.
    RewardBundle() = default;
    // Keeps the entries as given, invalid ones included.
    explicit RewardBundle(std::vector<RewardEntry> entries) : entries_(std::move(entries)) {}

    const std::vector<RewardEntry>& Entries() const { return entries_; }

private:
    std::vector<RewardEntry> entries_;
};

}  // namespace halvicorn

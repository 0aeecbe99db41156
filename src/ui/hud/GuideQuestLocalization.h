#pragma once
// The guide banner's text of a quest: the "Mission" entry "Guide_" + id filled with the progress (never
// beyond the goal), else the quest's own description with its counts. A quest that does not show progress
// loses a trailing bracketed part and a trailing count of its translation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progression/GuideQuestState.h"

namespace quorbit {

class GuideQuestLocalization {
public:
    GuideQuestLocalization() = delete;

    static std::string Text(const GuideQuestState& state);
    // min(progress, goal) and goal of conditions 0, 1 and 2, in turn: {0}/{1}, {2}/{3} and {4}/{5}.
    static std::array<std::int64_t, 6> Arguments(const GuideQuestState& state);
    // The entry, or 0 outside the list.
    static std::int64_t Value(const std::vector<std::int64_t>& list, std::size_t index);
    static std::string WithoutProgressSuffix(const std::string& text);
    static std::string Fallback(const GuideQuestState& state);
};

}  // namespace quorbit

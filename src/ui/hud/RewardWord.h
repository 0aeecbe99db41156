#pragma once
// Reward type texts come from design rows and notices in loose spellings: matching compares them trimmed,
// in lower case and without the separators the caller names.

#include <string>
#include <string_view>

namespace quorbit {

std::string FoldRewardWord(std::string_view text, std::string_view droppedSeparators);

}  // namespace quorbit

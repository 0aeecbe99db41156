/*
 * Trims the text, then drops the named separators and lowers the rest byte by byte: " Pass_Exp "
 * with "_" becomes "passexp".
 */
#include "ui/hud/RewardWord.h"

#include <cctype>

#include "core/numbers/NumberText.h"

namespace quorbit {

std::string FoldRewardWord(std::string_view text, std::string_view droppedSeparators) {
    std::string word;
    for (const char c : NumberText::Trim(text))
        if (droppedSeparators.find(c) == std::string_view::npos)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace quorbit

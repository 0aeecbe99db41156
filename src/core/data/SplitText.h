#pragma once
// Splitting a design text on a separator character.

#include <string_view>
#include <vector>

namespace quorbit {

// The parts between separators, views into text; empty parts are kept, so "5||3" has three parts and an
// empty text one empty part.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace quorbit

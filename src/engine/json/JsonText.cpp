/*
 * Measures bracket depth in one pass over the raw text and leaves all other syntax to the parser.
 */
#include "engine/json/JsonText.h"

namespace engine {

std::optional<std::string> JsonDepthError(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash shields the next byte, so an escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 256 still passes; the 257th open bracket is refused.
            if (++depth > kJsonMaxDepth)
                return "JSON nests deeper than " + std::to_string(kJsonMaxDepth) + " levels (at byte " +
                       std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine

/*
 * Turns hash-prefixed hex text into a colour, settling on one or two digits per component from the
 * length alone, then filling a byte array that is converted at the end.
 */
#include "engine/math/HtmlColor.h"

#include <cstdint>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> TryParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const std::size_t length = digits.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) return std::nullopt;
    const bool shortForm = length <= 4;
    const std::size_t components = shortForm ? length : length / 2;
    // Alpha keeps this 255 when the text has only three components.
    std::uint8_t bytes[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < components; ++i) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(digits[i]);
            if (digit < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit: 8 gives 136, the same as "88" in the long form
            // (8 * 16 + 8).
            value = digit * 17;
        } else {
            const int high = HexDigit(digits[2 * i]);
            const int low = HexDigit(digits[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            value = high * 16 + low;
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine

/*
 * Trims and compares UTF-8 text one code point at a time, with ICU's white-space property and
 * simple upper-case mapping. Blankness is decided by trimming, so both share one notion of space.
 * ICU's macros index with 32-bit integers, so a text's size has to fit one.
 */
#include "framework/idle/detail/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace halvicorn::idle::detail {
namespace {

// Malformed bytes decode to a negative value and are kept as text, never trimmed.
bool IsSpace(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

}  // namespace

std::string Trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!IsSpace(c)) break;
        // Moves on only after the code point proved to be a space, so begin stays at the first
        // byte of the first kept character.
        begin = next;
    }
    std::int32_t end = length;
    // Bounded by begin, so a text of spaces alone ends with begin == end and gives the empty text.
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (!IsSpace(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

bool IsBlank(std::string_view text) { return Trimmed(text).empty(); }

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(left.data());
    const auto* b = reinterpret_cast<const std::uint8_t*>(right.data());
    const auto lengthA = static_cast<std::int32_t>(left.size());
    const auto lengthB = static_cast<std::int32_t>(right.size());
    std::int32_t i = 0;
    std::int32_t j = 0;
    // Each side advances by its own code point's length, since the two cases of a letter can
    // differ in byte count.
    while (i < lengthA && j < lengthB) {
        const std::int32_t startA = i;
        const std::int32_t startB = j;
        UChar32 ca;
        UChar32 cb;
        U8_NEXT(a, i, lengthA, ca);
        U8_NEXT(b, j, lengthB, cb);
        if (ca < 0 || cb < 0) {
            // Malformed bytes only match the very same bytes.
            if (left.substr(startA, i - startA) != right.substr(startB, j - startB)) return false;
        } else if (ca != cb && u_toupper(ca) != u_toupper(cb)) {
            return false;
        }
    }
    // Both texts must be used up: "ab" against "abc" leaves the loop with j at 2 of 3 and is
    // unequal.
    return i == lengthA && j == lengthB;
}

}  // namespace halvicorn::idle::detail

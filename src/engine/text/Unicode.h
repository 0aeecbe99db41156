#pragma once
// Unicode helpers for text typed by players (UTF-8 throughout), on ICU. A text element is what a
// reader sees as one character: a base with its combining marks, an emoji sequence, a Hangul
// syllable of jamo.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Unicode {

bool IsValidUtf8(std::string_view text);
// Ill-formed bytes count as one code point per maximal ill-formed sequence.
std::size_t CodePointCount(std::string_view text);
// Code points of the text; ill-formed sequences become U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

// Text elements (extended grapheme clusters) in the text.
std::size_t TextElementCount(std::string_view text);
// The first `maxElements` text elements; the whole text when it has no more.
std::string TruncateTextElements(std::string_view text, std::size_t maxElements);

// Canonical composition (NFC); nothing when the text is not valid UTF-8.
std::optional<std::string> NormalizeNfc(std::string_view text);

// General category checks: letters (Lu Ll Lt Lm Lo), combining marks (Mn Mc Me), decimal digits
// of any script (Nd), white space (separators and the controls tab to carriage return and U+0085).
bool IsLetter(char32_t codePoint);
bool IsMark(char32_t codePoint);
bool IsDigit(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);

}  // namespace engine::Unicode

/*
 * Validates, counts, converts, cuts and normalizes UTF-8 text through ICU. Code point work runs on
 * ICU's UTF-8 macros, which move a byte index through the text. Text element work goes through
 * ElementEnds, which borrows the calling thread's break iterator and returns byte offsets that can
 * cut the string directly. Normalization takes a detour through UTF-16, and the category checks
 * test one code point against ICU's property data.
 */
#include "engine/text/Unicode.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace engine::Unicode {
namespace {

struct BreakIteratorClose {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextClose {
    void operator()(UText* text) const { utext_close(text); }
};

// Opening a break iterator loads rules; one per thread is kept.
UBreakIterator* CharacterBreaks() {
    // The initializer runs once per thread, so a failed opening leaves null for the rest of that
    // thread's life. The thread keeps ownership; callers must not close the pointer.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorClose> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UBreakIterator, BreakIteratorClose> opened(
            ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        return U_SUCCESS(status) ? std::move(opened) : nullptr;
    }();
    return iterator.get();
}

// Byte offsets of the text element boundaries after the start, stopping after `limit` of them.
std::vector<std::int32_t> ElementEnds(std::string_view text, std::size_t limit) {
    std::vector<std::int32_t> ends;
    UBreakIterator* breaks = CharacterBreaks();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextClose> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    // Without an iterator or a text the list stays empty, which makes TextElementCount return 0
    // and TruncateTextElements return the text whole.
    if (breaks == nullptr || U_FAILURE(status)) return ends;
    ubrk_setUText(breaks, utext.get(), &status);
    if (U_FAILURE(status)) return ends;
    // ubrk_next moves before it reports, so offset 0 is not listed. "e" with a combining acute
    // (three bytes) followed by "a" gives 3 and 4.
    for (std::int32_t end = ubrk_next(breaks); end != UBRK_DONE && ends.size() < limit; end = ubrk_next(breaks)) {
        ends.push_back(end);
    }
    // The iterator must not keep pointing at the text that goes away.
    static const UChar kEmpty[1] = {0};
    // The buffer is static because the iterator goes on referring to it after this function
    // returns.
    ubrk_setText(breaks, kEmpty, 0, &status);
    return ends;
}

// The macro turns the code point's single category into one bit, so a mask may join several
// categories.
bool InCategories(char32_t codePoint, std::uint32_t mask) {
    return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & mask) != 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        // Moves i past the sequence and sets c negative when it is ill-formed, which includes
        // encoded surrogates and overlong forms.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::size_t count = 0;
    // Each step moves i by at least one byte, even over ill-formed input, so the loop ends.
    for (std::int32_t i = 0; i < length; ++count) U8_FWD_1(bytes, i, length);
    return count;
}

std::u32string ToCodePoints(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::u32string result;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        result.push_back(static_cast<char32_t>(c));
    }
    return result;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string result;
    for (const char32_t codePoint : codePoints) {
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t length = 0;
        UBool error = false;
        U8_APPEND(buffer, length, U8_MAX_LENGTH, static_cast<UChar32>(codePoint), error);
        if (error) {
            // U8_APPEND refuses surrogates and values above U+10FFFF and leaves length at 0, so
            // the replacement character starts at the front of the buffer.
            U8_APPEND_UNSAFE(buffer, length, 0xFFFD);
        }
        result.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    }
    return result;
}

// An element takes at least one byte, so the byte count as limit cuts nothing off.
std::size_t TextElementCount(std::string_view text) { return ElementEnds(text, text.size()).size(); }

std::string TruncateTextElements(std::string_view text, std::size_t maxElements) {
    // With a limit of 0 the list would be empty, and ends.back() below needs an entry.
    if (maxElements == 0) return {};
    const std::vector<std::int32_t> ends = ElementEnds(text, maxElements);
    // Fewer boundaries than asked for means the text ran out first. "abc" cut to 2 has the ends 1
    // and 2 and gives "ab".
    if (ends.size() < maxElements) return std::string(text);
    return std::string(text.substr(0, static_cast<std::size_t>(ends.back())));
}

std::optional<std::string> NormalizeNfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t utf16Length = 0;
    // Each of the three conversions runs twice: first without a buffer to learn the length, where
    // the overflow error is the expected outcome, then into a string of that size. Ill-formed
    // UTF-8 raises a different error and ends here.
    u_strFromUTF8(nullptr, 0, &utf16Length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string utf16(static_cast<std::size_t>(utf16Length), u'\0');
    // ICU functions do nothing when handed a failed status, so the expected overflow has to be
    // cleared before the second call.
    status = U_ZERO_ERROR;
    u_strFromUTF8(utf16.data(), utf16Length, nullptr, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;

    // ICU owns this shared instance; it must not be closed.
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    std::int32_t normalizedLength = unorm2_normalize(nfc, utf16.data(), utf16Length, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string normalized(static_cast<std::size_t>(normalizedLength), u'\0');
    status = U_ZERO_ERROR;
    unorm2_normalize(nfc, utf16.data(), utf16Length, normalized.data(), normalizedLength, &status);
    if (U_FAILURE(status)) return std::nullopt;

    std::int32_t utf8Length = 0;
    u_strToUTF8(nullptr, 0, &utf8Length, normalized.data(), normalizedLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string result(static_cast<std::size_t>(utf8Length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), utf8Length, nullptr, normalized.data(), normalizedLength, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return result;
}

bool IsLetter(char32_t codePoint) { return InCategories(codePoint, U_GC_L_MASK); }
bool IsMark(char32_t codePoint) { return InCategories(codePoint, U_GC_M_MASK); }
// Decimal digits only: Roman numeral characters and superscripts such as ² belong to other number
// categories.
bool IsDigit(char32_t codePoint) { return InCategories(codePoint, U_GC_ND_MASK); }
bool IsWhiteSpace(char32_t codePoint) { return u_isUWhiteSpace(static_cast<UChar32>(codePoint)); }

}  // namespace engine::Unicode

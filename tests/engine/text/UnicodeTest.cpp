/*
 * Checks the Unicode helpers on UTF-8 text written as byte escapes: counting, cutting, composing,
 * validating, converting to code points and classifying single characters. Two units of length run
 * through the tests, the code point and the text element, which is what a reader sees as one
 * character. Ill-formed input is handled in two ways: NormalizeNfc returns an empty optional,
 * while the conversions put U+FFFD in its place.
 */
#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

namespace {

namespace Unicode = engine::Unicode;

// Pairs a text with both of its lengths, which differ as soon as code points combine. The family
// is three people and two joiners, so 5 code points but 1 element.
struct CountCase {
    const char* text;
    std::size_t codePoints;
    std::size_t elements;
};

TEST(Unicode, CountsCodePointsAndTextElements) {
    const CountCase cases[] = {
        {"", 0, 0},
        {"hello", 5, 5},
        {"h\xc3\xa9llo", 5, 5},                                        // precomposed é
        {"e\xcc\x81", 2, 1},                                           // e + combining acute
        {"\xed\x95\x9c\xea\xb8\x80", 2, 2},                            // 한글
        {"\xe1\x84\x80\xe1\x85\xa1", 2, 1},                            // conjoining jamo ᄀ + ᅡ
        {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 2, 1},                    // thumbs up, skin tone
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 5, 1},  // family
        {"\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7\xf0\x9f\x87\xaf\xf0\x9f\x87\xb5", 4, 2},            // two flags
        {"a\r\nb", 4, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Unicode::CodePointCount(c.text), c.codePoints) << c.text;
        EXPECT_EQ(Unicode::TextElementCount(c.text), c.elements) << c.text;
    }
}

// The limit counts elements, not bytes: a, b and the 18-byte family make 3, so the cut falls after
// 20 bytes. A limit beyond the end returns the text whole.
TEST(Unicode, TruncatesWholeTextElements) {
    const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
    EXPECT_EQ(Unicode::TruncateTextElements("ab" + family + "cd", 3), "ab" + family);
    EXPECT_EQ(Unicode::TruncateTextElements("e\xcc\x81x", 1), "e\xcc\x81");
    EXPECT_EQ(Unicode::TruncateTextElements("abc", 5), "abc");
    EXPECT_EQ(Unicode::TruncateTextElements("abc", 3), "abc");
    EXPECT_EQ(Unicode::TruncateTextElements("abc", 0), "");
}

TEST(Unicode, NormalisesToComposedFormAndRefusesIllFormedText) {
    EXPECT_EQ(Unicode::NormalizeNfc("e\xcc\x81"), "\xc3\xa9");
    EXPECT_EQ(Unicode::NormalizeNfc("\xe1\x84\x80\xe1\x85\xa1"), "\xea\xb0\x80");  // 가
    EXPECT_EQ(Unicode::NormalizeNfc("plain"), "plain");
    EXPECT_EQ(Unicode::NormalizeNfc(""), "");
    EXPECT_FALSE(Unicode::NormalizeNfc("ab\xff").has_value());
    EXPECT_FALSE(Unicode::NormalizeNfc("\xed\xa0\x80").has_value());  // encoded surrogate

    EXPECT_TRUE(Unicode::IsValidUtf8("\xed\x95\x9c"));
    // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte.
    EXPECT_FALSE(Unicode::IsValidUtf8("\xc3\x28"));
    EXPECT_FALSE(Unicode::IsValidUtf8("\xe0\x80\xaf"));  // overlong
}

TEST(Unicode, CodePointsRoundTripAndReplaceIllFormedBytes) {
    const std::string text = "a\xed\x95\x9c\xf0\x9f\x91\x8d";
    const std::u32string codePoints = Unicode::ToCodePoints(text);
    // One, three and four bytes of UTF-8 become one code point each.
    EXPECT_EQ(codePoints, (std::u32string{U'a', U'\uD55C', U'\U0001F44D'}));
    EXPECT_EQ(Unicode::FromCodePoints(codePoints), text);
    EXPECT_EQ(Unicode::ToCodePoints("a\xff"), (std::u32string{U'a', U'\uFFFD'}));
    // 0x110000 is one past the last code point, U+10FFFF, so it is written as U+FFFD, the bytes EF
    // BF BD.
    EXPECT_EQ(Unicode::FromCodePoints(std::u32string{0x110000}), "\xef\xbf\xbd");
}

TEST(Unicode, GeneralCategories) {
    for (const char32_t c : {U'a', U'Z', U'\uD55C', U'\u3131', U'\u00E9', U'\u03A9'}) {
        // The cast makes a failure print the code point as a number.
        EXPECT_TRUE(Unicode::IsLetter(c)) << static_cast<std::uint32_t>(c);
    }
    // A digit, a space, punctuation, a combining mark and a symbol: none is in a letter category.
    for (const char32_t c : {U'1', U' ', U'_', U'\u0301', U'\U0001F44D'}) {
        EXPECT_FALSE(Unicode::IsLetter(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_TRUE(Unicode::IsDigit(U'7'));
    EXPECT_TRUE(Unicode::IsDigit(U'\u0663'));   // Arabic-Indic three
    EXPECT_FALSE(Unicode::IsDigit(U'\u00BD'));  // one half is a number, not a digit
    EXPECT_FALSE(Unicode::IsDigit(U'a'));
    for (const char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u3000', U'\u2028', U'\u0085'}) {
        EXPECT_TRUE(Unicode::IsWhiteSpace(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(Unicode::IsWhiteSpace(U'\u200B'));  // zero-width space is a format character
    EXPECT_FALSE(Unicode::IsWhiteSpace(U'a'));
    EXPECT_TRUE(Unicode::IsMark(U'\u0301'));
    EXPECT_FALSE(Unicode::IsMark(U'a'));
}

}  // namespace

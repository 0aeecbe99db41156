/*
 * Pins down how table cells turn into values: trimming, number parsing, 64-bit parsing, detection
 * of non-finite text, booleans and enums. Unreadable numbers become 0 rather than raising an
 * error, and numbers too large for the target either saturate or are refused, depending on the
 * reader. Several readers take the same text through different number types, so the case tables
 * hold one expected result per route.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/data/CsvRowUtil.h"
#include "core/data/GameDataCsv.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {
namespace {

TEST(CsvRowUtil, CellIsTrimmedAndEmptyOutsideTheLine) {
    CsvCells cells{"  a  ", "b"};
    EXPECT_EQ(CsvRowUtil::Cell(cells, 0), "a");
    // An index past the end or below zero gives an empty cell, so short rows can be read without a
    // length check.
    EXPECT_EQ(CsvRowUtil::Cell(cells, 2), "");
    EXPECT_EQ(CsvRowUtil::Cell(cells, -1), "");
    // White space outside ASCII, written here as UTF-8 bytes, is trimmed too.
    EXPECT_EQ(CsvRowUtil::Cell({"\xC2\xA0x\xE3\x80\x80"}, 0), "x");
}

// Integers are read through single precision and rounded half to even: 2.5 gives 2 and 3.5 gives
// 4. The same route turns 16777217 into 16777216, because a float cannot hold the odd number.
TEST(CsvRowUtil, NumbersAreInvariantWithCommasRemoved) {
    struct Case {
        const char* text;
        float asFloat;
        int asInt;
    } cases[] = {
        {"1,234", 1234, 1234},
        {" 12.5 ", 12.5f, 12},
        {"2.5", 2.5f, 2},
        {"3.5", 3.5f, 4},
        {"-2.5", -2.5f, -2},
        {"-3.5", -3.5f, -4},
        {"1e3", 1000, 1000},
        {"16777217", 16777216, 16777216},
        {"word", 0, 0},
        {"", 0, 0},
        {"1.5.2", 0, 0},
        {"1e20", 1e20f, std::numeric_limits<int>::max()},
        {"-1e20", -1e20f, std::numeric_limits<int>::min()},
        // Beyond single precision, or NaN and infinities by name: refused as unreadable.
        {"1e40", 0, 0},
        {"-1e400", 0, 0},
        {"inf", 0, 0},
        {"NaN", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvRowUtil::ParseFloat(c.text), c.asFloat);
        EXPECT_EQ(CsvRowUtil::ParseInt(c.text), c.asInt);
        // These names are plain aliases with no scaling: a percent cell of 12.5 stays 12.5 and
        // does not become 0.125.
        for (auto alias : {&CsvRowUtil::ParseStatFloat, &CsvRowUtil::ParsePercent, &CsvRowUtil::ParseDuration,
                           &CsvRowUtil::ParseDistance})
            EXPECT_EQ(alias(c.text), c.asFloat);
        EXPECT_EQ(CsvRowUtil::ParseCount(c.text), c.asInt);
        EXPECT_EQ(CsvRowUtil::ParseBigAmount(c.text).ToString(), CsvRowUtil::ParseBigNumber(c.text).ToString());
    }
}

// The 64-bit readers: exact integers first; past them CsvRowUtil reads an exact decimal (none beyond its
// range), the by-header reader a double.
TEST(CsvRowUtil, LongsAreExactThenRoundedAndSaturated) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        // The two columns differ where the route matters. For 9007199254740992.6 the decimal keeps
        // the fraction and rounds up to ...993, while a double has already lost it and gives
        // ...992. For 1e30 the decimal is out of range and gives 0, while the double saturates.
        std::int64_t fromDecimal;
        std::int64_t fromDouble;
    } cases[] = {
        {" 1,234 ", 1234, 1234},
        {"-42", -42, -42},
        {"9223372036854775807", kMax, kMax},
        {"9223372036854775808", kMax, kMax},
        {"-9223372036854775809", kMin, kMin},
        {"-9223372036854775807.6", kMin, kMin},
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-2.5", -2, -2},
        {"2.5000001", 3, 3},
        {"0.5", 0, 0},
        {"1e3", 1000, 1000},
        {"9007199254740992.6", 9007199254740993, 9007199254740992},
        {"1e20", kMax, kMax},
        {"-1e20", kMin, kMin},
        {"1e30", 0, kMax},
        {"1e400", 0, 0},
        {"-inf", 0, 0},
        {"word", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvRowUtil::ParseLong(c.text), c.fromDecimal);
        EXPECT_EQ(GameDataCsv::ParseLong(c.text), c.fromDouble);
    }
}

TEST(CsvRowUtil, NonFiniteCellsByTheRangeTheirReaderGoesThrough) {
    struct Case {
        const char* text;
        // True when the text spells out NaN or an infinity, with sign, letter case and outer
        // spaces allowed. A number that is merely too large, such as 1e39, is not named but can
        // still be non-finite for a reader with a smaller range.
        bool named;
        bool asFloat;
        bool asDecimal;
        bool asBigNumber;
    } cases[] = {
        {"NaN", true, true, true, true},           {" -inf ", true, true, true, true},
        {"+Infinity", true, true, true, true},     {"\xE2\x88\x9E", true, true, true, true},
        {"-\xE2\x88\x9E", true, true, true, true}, {"1e39", false, true, true, false},
        {"-3.5e38", false, true, true, false},     {"1e30", false, false, true, false},
        {"1e400", false, true, true, false},       {"-1e400", false, true, true, true},
        {"1e9999999999", false, true, true, true}, {"1e-400", false, false, false, false},
        {"3.4e38", false, false, true, false},     {"12.5", false, false, false, false},
        {"infinite", false, false, false, false},  {"word", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        // Underflow does not count as non-finite, so 1e-400 passes, and plain words are unreadable
        // rather than non-finite. The large-number reader takes 1e400 but not -1e400 or
        // 1e9999999999.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvRowUtil::NamesNonFinite(c.text), c.named);
        EXPECT_EQ(CsvRowUtil::IsNonFiniteFloat(c.text), c.asFloat);
        EXPECT_EQ(CsvRowUtil::IsNonFiniteDecimal(c.text), c.asDecimal);
        EXPECT_EQ(CsvRowUtil::IsNonFiniteBigNumber(c.text), c.asBigNumber);
    }
}

TEST(CsvRowUtil, BoolsAndEnums) {
    // Beyond the word true in any letter case, just the exact text 1 counts as true; 1.0 does not.
    for (const char* yes : {"TRUE", "true", " True ", "1"}) EXPECT_TRUE(CsvRowUtil::ParseBool(yes)) << yes;
    for (const char* no : {"Yes", "0", "", "1.0", "y"}) EXPECT_FALSE(CsvRowUtil::ParseBool(no)) << no;

    EXPECT_EQ(CsvRowUtil::ParseEnum(" z ", WeaponGrade::D), WeaponGrade::Z);
    EXPECT_EQ(CsvRowUtil::ParseEnum("sss", WeaponGrade::D), WeaponGrade::SSS);
    // An unknown name falls back to the given default, but a number is converted as it stands. So
    // 40 yields a grade with no name, and code that switches on the result must expect such
    // values.
    EXPECT_EQ(CsvRowUtil::ParseEnum("Q", WeaponGrade::D), WeaponGrade::D);
    EXPECT_EQ(CsvRowUtil::ParseEnum("4", WeaponGrade::D), WeaponGrade::S);
    EXPECT_EQ(static_cast<int>(CsvRowUtil::ParseEnum("40", WeaponGrade::D)), 40);
    EXPECT_EQ(EnumName(static_cast<WeaponGrade>(40)), "40");
}

}  // namespace
}  // namespace quorbit

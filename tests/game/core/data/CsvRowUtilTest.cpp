#include <gtest/gtest.h>

#include "core/data/CsvRowUtil.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {
namespace {

TEST(CsvRowUtil, CellIsTrimmedAndEmptyOutsideTheLine) {
    CsvCells cells{"  a  ", "b"};
    EXPECT_EQ(CsvRowUtil::Cell(cells, 0), "a");
    EXPECT_EQ(CsvRowUtil::Cell(cells, 2), "");
    EXPECT_EQ(CsvRowUtil::Cell(cells, -1), "");
    EXPECT_EQ(CsvRowUtil::Cell({"\xC2\xA0x\xE3\x80\x80"}, 0), "x");
}

TEST(CsvRowUtil, NumbersAreInvariantWithCommasRemoved) {
    struct Case {
        const char* text;
        float asFloat;
        int asInt;
    } cases[] = {
        {"1,234", 1234, 1234}, {" 12.5 ", 12.5f, 12},
        {"2.5", 2.5f, 2},      {"3.5", 3.5f, 4},
        {"-2.5", -2.5f, -2},   {"-3.5", -3.5f, -4},
        {"1e3", 1000, 1000},   {"16777217", 16777216, 16777216},
        {"word", 0, 0},        {"", 0, 0},
        {"1.5.2", 0, 0},       {"1e40", std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvRowUtil::ParseFloat(c.text), c.asFloat);
        EXPECT_EQ(CsvRowUtil::ParseInt(c.text), c.asInt);
    }
}

TEST(CsvRowUtil, BoolsAndEnums) {
    for (const char* yes : {"TRUE", "true", " True ", "1"}) EXPECT_TRUE(CsvRowUtil::ParseBool(yes)) << yes;
    for (const char* no : {"Yes", "0", "", "1.0", "y"}) EXPECT_FALSE(CsvRowUtil::ParseBool(no)) << no;

    EXPECT_EQ(CsvRowUtil::ParseEnum(" z ", WeaponGrade::D), WeaponGrade::Z);
    EXPECT_EQ(CsvRowUtil::ParseEnum("sss", WeaponGrade::D), WeaponGrade::SSS);
    EXPECT_EQ(CsvRowUtil::ParseEnum("Q", WeaponGrade::D), WeaponGrade::D);
    EXPECT_EQ(CsvRowUtil::ParseEnum("4", WeaponGrade::D), WeaponGrade::S);
    EXPECT_EQ(static_cast<int>(CsvRowUtil::ParseEnum("40", WeaponGrade::D)), 40);
    EXPECT_EQ(EnumName(static_cast<WeaponGrade>(40)), "40");
}

}  // namespace
}  // namespace quorbit

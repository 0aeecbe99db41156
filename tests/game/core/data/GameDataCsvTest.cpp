#include <gtest/gtest.h>

#include "core/data/CsvRowUtil.h"
#include "core/data/GameDataCsv.h"

namespace quorbit {
namespace {

using Lines = std::vector<CsvCells>;

TEST(GameDataCsv, TokenizesCommasQuotesAndLineEnds) {
    struct Case {
        const char* name;
        const char* text;
        Lines lines;
    } cases[] = {
        {"plain cells stay untrimmed", "a, b ,c", {{"a", " b ", "c"}}},
        {"empty cells", ",,", {{"", "", ""}}},
        {"comma in quotes", "\"1,234\",x", {{"1,234", "x"}}},
        {"quote opens mid-cell", "a\"b,c\"d", {{"ab,cd"}}},
        {"doubled quote", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"line break in quotes", "\"two\nlines\",x\ny", {{"two\nlines", "x"}, {"y"}}},
        {"CRLF is one break", "a\r\nb", {{"a"}, {"b"}}},
        {"lone CR breaks", "a\rb", {{"a"}, {"b"}}},
        {"LF CR is two breaks", "a\n\rb", {{"a"}, {""}, {"b"}}},
        {"trailing break leaves an empty line", "a\n", {{"a"}, {""}}},
        {"empty text", "", {{""}}},
        {"unclosed quote runs to the end", "\"a,b\nc", {{"a,b\nc"}}},
        {"no comment syntax", "# note,1", {{"# note", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameDataCsv::ParseCsv(c.text), c.lines);
    }
}

TEST(GameDataCsv, HeaderIsTheFirstLineStartingWithARecognisedName) {
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("Weapons sheet\n\n Name ,Grade\nx,A")), 2);
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("name,Grade\nx,A")), -1);
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("노출 지면,ProductId")), 0);
    EXPECT_EQ(GameDataCsv::FindHeaderIndex({{}, {"Day", "Reward"}}), 1);
    EXPECT_TRUE(GameDataCsv::IsEmptyRow({" ", "", "\t"}));
    EXPECT_FALSE(GameDataCsv::IsEmptyRow({" ", "x"}));
}

struct ProbeRow {
    std::string Key;
    std::string Second;
    std::string Id() const { return Key; }
    void LoadCsv(const CsvCells&, const CsvCells& cells) {
        Key = CsvRowUtil::Cell(cells, 0);
        Second = CsvRowUtil::Cell(cells, 1);
    }
};

TEST(GameDataCsv, RowsFollowTheHeaderAndNeedAnId) {
    auto rows = GameDataCsv::ParseCsvRows<ProbeRow>("Title,,\n\nName,Value\nfirst,1\n , \n,orphan\nsecond\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "first");
    EXPECT_EQ(rows[0].Second, "1");
    EXPECT_EQ(rows[1].Key, "second");
    EXPECT_EQ(rows[1].Second, "");
    EXPECT_TRUE(GameDataCsv::ParseCsvRows<ProbeRow>("Title\nfirst,1").empty());
}

}  // namespace
}  // namespace quorbit

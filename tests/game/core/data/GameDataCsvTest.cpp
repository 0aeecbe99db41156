/*
 * Pins the CSV reader from raw text to typed fields. Text is first split into lines of cells, then
 * the header line is searched for, and the lines after it become rows. A row type either picks its
 * cells by position in its own LoadCsv or leaves them to be matched by header name through its
 * schema. The last test checks the conversion of single cells, which the header-matched rows show
 * at work with its fallbacks.
 */
#include <gtest/gtest.h>

#include "core/data/CsvRowUtil.h"
#include "core/data/GameDataCsv.h"
#include "core/data/WeaponGrade.h"
#include "engine/core/Log.h"

namespace quorbit {
namespace {

using Lines = std::vector<CsvCells>;

// Quotes toggle anywhere in a cell and are dropped, so a"b,c"d is the single cell ab,cd. A break
// at the very end still opens a last line with one empty cell, which is why "a\n" gives two lines.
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
    // The title and the blank line are passed over, and " Name " matches after trimming, at index
    // 2. Matching is case-sensitive, so the lower-case name below finds no header and gives -1.
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("Weapons sheet\n\n Name ,Grade\nx,A")), 2);
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("name,Grade\nx,A")), -1);
    EXPECT_EQ(GameDataCsv::FindHeaderIndex(GameDataCsv::ParseCsv("노출 지면,ProductId")), 0);
    // A line with no cells at all must be skipped without reading its first cell.
    EXPECT_EQ(GameDataCsv::FindHeaderIndex({{}, {"Day", "Reward"}}), 1);
    EXPECT_TRUE(GameDataCsv::IsEmptyRow({" ", "", "\t"}));
    EXPECT_FALSE(GameDataCsv::IsEmptyRow({" ", "x"}));
}

// Smallest row that loads by position; Id decides whether the parsed line is kept.
struct ProbeRow {
    std::string Key;
    std::string Second;
    std::string Id() const { return Key; }
    void LoadCsv(const CsvCells&, const CsvCells& cells, const RowSite&) {
        Key = CsvRowUtil::Cell(cells, 0);
        // A cell past the end of the line reads as empty text, as the line "second" shows below.
        Second = CsvRowUtil::Cell(cells, 1);
    }
};

TEST(GameDataCsv, RowsFollowTheHeaderAndNeedAnId) {
    // Lines before the header are ignored, the blank line " , " is skipped, and ",orphan" is
    // dropped for its empty id, which leaves "first" and "second".
    auto rows = GameDataCsv::ParseCsvRows<ProbeRow>("Title,,\n\nName,Value\nfirst,1\n , \n,orphan\nsecond\n", "Probe");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "first");
    EXPECT_EQ(rows[0].Second, "1");
    EXPECT_EQ(rows[1].Key, "second");
    EXPECT_EQ(rows[1].Second, "");
    // Without a recognised header no line counts as data.
    EXPECT_TRUE(GameDataCsv::ParseCsvRows<ProbeRow>("Title\nfirst,1", "Probe").empty());
}

// A row of a later kind that leaves its CSV columns to their headers.
struct ByHeaderRow {
    static constexpr bool CsvByHeader = true;
    std::string Name;
    // The non-zero defaults let the test tell a field that was overwritten with zero from one that
    // was never touched.
    int Count = 9;
    float Speed = 9;
    bool Active = true;
    BigNumber Hp = BigNumber::FromDouble(9);
    WeaponGrade Grade = WeaponGrade::C;
    std::vector<int> Cells{9};

    std::string Id() const { return Name; }
    static std::span<const Column<ByHeaderRow>> Schema() {
        // Listed in another order than the header in the test, so matching by place would fill the
        // wrong fields.
        static constexpr Column<ByHeaderRow> columns[] = {
            {"Cells", &ByHeaderRow::Cells},   {"Grade", &ByHeaderRow::Grade}, {"Hp", &ByHeaderRow::Hp},
            {"Active", &ByHeaderRow::Active}, {"Speed", &ByHeaderRow::Speed}, {"Count", &ByHeaderRow::Count},
            {"Name", &ByHeaderRow::Name},
        };
        return columns;
    }
};

// Fields by their exact header names, whatever their place; each converted by its type alone.
TEST(GameDataCsv, RowsWithoutPositionsTakeTheirCellsByHeaderName) {
    engine::LogCapture log;
    auto rows = GameDataCsv::ParseCsvRows<ByHeaderRow>(
        "Name, Count ,Speed,Active,Hp,Grade,Cells,Unknown,,speed\n"
        "first,2.5,1e400,TRUE,1e5,ss,\"1,2\",x,y,7\n"
        "second,3.5,1.25,1,2,Q\n"
        "third,,,,,,,,,,,more\n",
        "ByHeader");
    ASSERT_EQ(rows.size(), 3u);
    // Halves round to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 in the next row.
    EXPECT_EQ(rows[0].Count, 2);
    // The refused 1e400 leaves 0, and the 7 under the lower-case "speed" header does not replace
    // it.
    EXPECT_EQ(rows[0].Speed, 0);
    EXPECT_FALSE(rows[0].Active);
    // Readable text such as 1e5 still gives zero, since this type has no conversion from a cell by
    // type alone; the list in Cells comes out empty likewise.
    EXPECT_TRUE(rows[0].Hp.IsZero());
    EXPECT_EQ(rows[0].Grade, WeaponGrade::SS);
    EXPECT_TRUE(rows[0].Cells.empty());
    EXPECT_EQ(rows[1].Count, 4);
    EXPECT_EQ(rows[1].Speed, 1.25f);
    EXPECT_EQ(rows[1].Grade, WeaponGrade::D);
    // A shorter line leaves the fields past its end as they were.
    EXPECT_EQ(rows[1].Cells, (std::vector<int>{9}));
    // An empty cell that is present overwrites the default 9 with 0, unlike a cell missing from a
    // short line. The surplus "more" has no header and is ignored.
    EXPECT_EQ(rows[2].Count, 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[GameData] Refused non-finite number '1e400' in table 'ByHeader', line 2, column 'Speed'."}));
}

TEST(GameDataCsv, CellsConvertByTheirFieldType) {
    EXPECT_EQ(GameDataCsv::ConvertCell<std::string>("  a b  "), "a b");
    EXPECT_EQ(GameDataCsv::ConvertCell<int>(" -2.5 "), -2);
    // The value is 2^40, beyond 32 bits, so a detour through int would show.
    EXPECT_EQ(GameDataCsv::ConvertCell<std::int64_t>("1,099,511,627,776"), 1099511627776);
    EXPECT_EQ(GameDataCsv::ConvertCell<float>("1,234.5"), 1234.5f);
    EXPECT_EQ(GameDataCsv::ConvertCell<WeaponGrade>(" zz "), WeaponGrade::ZZ);
    // A grade may be given as a number, and text that names no grade falls back to D.
    EXPECT_EQ(GameDataCsv::ConvertCell<WeaponGrade>("3"), WeaponGrade::A);
    EXPECT_EQ(GameDataCsv::ConvertCell<WeaponGrade>("best"), WeaponGrade::D);
    EXPECT_FALSE(GameDataCsv::ConvertCell<bool>("TRUE"));
    EXPECT_TRUE(GameDataCsv::ConvertCell<engine::Decimal>("0.5").IsZero());
}

}  // namespace
}  // namespace quorbit

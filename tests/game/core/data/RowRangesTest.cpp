// Every design column whose value sizes memory or a loop has a range; a row outside it stops the load with the
// table's error for an invalid required value and one warning naming the column and the range.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/GameDataError.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/WeaponRow.h"
#include "core/resources/ResourceManager.h"
#include "engine/text/Format.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

struct Case {
    const char* table;
    const char* column;
    // The table's text with the value on line 2: {0} the value; for a grid, {1} its headers and {2} its cells.
    const char* text;
    // A value below the range's top that loads, and the top.
    std::int64_t low;
    std::int64_t max;
    // The error; {0} stands for the value.
    const char* error;
};

constexpr const char* kWeapons =
    "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,ExpectedHits\n"
    "w,k,A,Laser,5,1,5,6,0,0.2,{0}\n";

const Case kCases[] = {
    {"Weapon", "ExpectedHits", kWeapons, -1, 64, "Invalid required combat value in Weapon row 'w' (A/Laser)."},
    {"Content", "TargetCount", "Content,Ko,En,Key,Unlock,Time,Targets\nIdle,,,,,,{0}\n", -1, 1024,
     "Content 'Idle' has no required TargetCount value."},
    {"MilkyWay", "TargetCount", "Stage,Targets,Split\n3,{0},2\n", -1, 1024,
     "MilkyWay stage 3 has invalid TargetCount."},
    {"MilkyWay", "SplitCount", "Stage,Targets,Split\n3,8,{0}\n", -1, 64, "MilkyWay stage 3 has invalid SplitCount."},
    {"Challenge", "Wave", "Stage,Wave,FormationIds\nCH01,{0},F001\n", -1, 64,
     "Invalid required value in Challenge row 'CH01:{0}'."},
    {"Challenge", "Enemy1Value", "Stage,E1,E2,E3\n3,{0},0,0\n", -1, 1024,
     "Invalid required value in Challenge row '3'."},
    {"Challenge", "Enemy2Value", "Stage,E1,E2,E3\n3,0,{0},0\n", -1, 1024,
     "Invalid required value in Challenge row '3'."},
    {"Challenge", "Enemy3Value", "Stage,E1,E2,E3\n3,0,0,{0}\n", -1, 1024,
     "Invalid required value in Challenge row '3'."},
    {"Stage_Wave", "Wave", "Stage,Wave,FormationIds\n1-1,{0},F001\n", -1, 64,
     "Invalid required value in Stage_Wave row '1-1:{0}'."},
    {"Waves", "Row", "FormationId,Canvas,Scale,Row,C1\nx,c,1,{0},1\n", -1, 16,
     "Invalid required value in Waves row 'F001:{0}'."},
    {"Waves", "Cells", "FormationId,Canvas,Scale,Row{1}\nx,c,1,1{2}\n", 0, 16,
     "Invalid required value in Waves row 'F001:1'."},
};

std::string N(std::int64_t value) { return std::to_string(value); }

// The text of the case with the value, a grid of that many columns.
std::string TextOf(const Case& c, std::int64_t value) {
    std::string headers, cells;
    for (std::int64_t i = 1; i <= value; ++i) {
        headers += ",C" + N(i);
        cells += ",1";
    }
    return engine::Format(c.text, value, headers, cells);
}

class RowRangesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }

    // The error of loading the case's table with the value, or empty when it loads.
    std::string LoadError(const Case& c, std::int64_t value) {
        const std::string table = c.table;
        ResourceManager::SharedResources().Clear();
        assets_.Set(table == "Waves" ? "Data/Waves/F001" : "Data/" + table, TextOf(c, value));
        try {
            if (table == "Weapon") GameData::Load<WeaponRow>(table);
            if (table == "Content") GameData::Load<ContentRow>(table);
            if (table == "MilkyWay") GameData::Load<MilkyWayRow>(table);
            if (table == "Challenge") GameData::Load<ChallengeRow>(table);
            if (table == "Stage_Wave") GameData::Load<StageWaveRow>(table);
            if (table == "Waves") GameData::AppendFolder<FormationGridRow>(table);
        } catch (const GameDataError& error) {
            return error.what();
        }
        return {};
    }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
};

// Values below the top keep their column's own rule (0 or less: none given), which the start-up or the mode
// applies; the top is where a hostile count would start.
TEST_F(RowRangesTest, ValuesUpToTheTopLoadAndOnePastItStopsTheLoad) {
    for (const Case& c : kCases) {
        for (const std::int64_t value : {c.low, c.max}) {
            SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + N(value));
            log_.Clear();
            EXPECT_EQ(LoadError(c, value), "");
            EXPECT_TRUE(log_.Messages().empty());
        }
        const std::int64_t value = c.max + 1;
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + N(value));
        log_.Clear();
        EXPECT_EQ(LoadError(c, value), engine::Format(c.error, value));
        const std::string kind = std::string(c.column) == "Cells" ? "length " : "value ";
        EXPECT_EQ(
            log_.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"[GameData] Refused " + kind + N(value) + " in table '" + c.table +
                                      "', line 2, column '" + c.column + "', which allows at most " + N(c.max) + "."}));
    }
}

// The JSON reader checks the same columns, naming the element; the table keeps its earlier rows.
TEST_F(RowRangesTest, JsonRowsAreCheckedToo) {
    assets_.Set("Data/Weapon", R"([{"Name": "w", "Grade": "A", "Type": "Laser", "ExpectedHits": 3}])");
    GameData::Load<WeaponRow>("Weapon");
    ResourceManager::SharedResources().Clear();
    assets_.Set("Data/Weapon", R"([{"Name": "v"}, {"Name": "w", "Grade": "B", "Type": "Pierce", "ExpectedHits": 65}])");
    EXPECT_THROW(
        {
            try {
                GameData::Load<WeaponRow>("Weapon");
            } catch (const GameDataError& error) {
                EXPECT_STREQ(error.what(), "Invalid required combat value in Weapon row 'w' (B/Pierce).");
                throw;
            }
        },
        GameDataError);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[GameData] Refused value 65 in table 'Weapon', row 2, column 'ExpectedHits', "
                                        "which allows at most 64."}));
    EXPECT_EQ(GameData::Table<WeaponRow>()->Count(), 1);
    EXPECT_NE(GameData::Get<WeaponRow>("A_Laser_w"), nullptr);
}

}  // namespace
}  // namespace quorbit

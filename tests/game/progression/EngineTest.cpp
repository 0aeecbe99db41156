#include "progression/Engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/rows/EngineRow.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/Engines.h"

namespace quorbit {
namespace {

class EngineLookupTest : public testing_support::EquipmentItemsTest {};

TEST_F(EngineLookupTest, TheTypeComesFromTheLastNumberOfLocalizeElseName) {
    const struct {
        const char* name;
        const char* localize;
        EngineType type;
    } cases[] = {
        {"Piston_B", "engine_3", EngineType::Engine3},    {"Boost12", "engine", EngineType::Engine12},
        {"Plain", "plain", EngineType::Engine1},          {"Big", "engine_20", EngineType::Engine13},
        {"X9", "engine_0", EngineType::Engine9},          {"Y", "engine7_mk2", EngineType::Engine2},
        {"Z", "engine_99999999999", EngineType::Engine1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::TypeFromRow({.Name = c.name, .Localize = c.localize}), c.type) << c.name << " " << c.localize;
}

TEST_F(EngineLookupTest, WithoutATableEveryLookupFallsBack) {
    EXPECT_EQ(Engine::MaxGrade(), WeaponGrade::XXX);
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::D, EngineType::Engine1), 0);
    EXPECT_EQ(Engine::MoveSpeedOf(WeaponGrade::D, EngineType::Engine1), 0);
    std::set<EngineType> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Engine::RandomTypeForGrade(WeaponGrade::D));
    EXPECT_EQ(drawn.size(), 13u);

    // Decoded engines take the type at their grade's position; grades are kept as stored.
    const struct {
        const char* text;
        int grade;
        EngineType type;
    } cases[] = {{"5|4|2", 4, EngineType::Engine5},
                 {"6|99|0", 99, EngineType::Engine13},
                 {"7|-3|40", -3, EngineType::Engine1},
                 {"8|2147483647|1", 2147483647, EngineType::Engine13}};
    for (const auto& c : cases) {
        const auto engine = Engines::TryDecode(c.text);
        ASSERT_TRUE(engine) << c.text;
        EXPECT_EQ(static_cast<int>(engine->Grade), c.grade) << c.text;
        EXPECT_EQ(engine->Type, c.type) << c.text;
    }
    EXPECT_FALSE(Engines::TryDecode("5|4"));
}

TEST_F(EngineLookupTest, TheTableDecidesTheCeilingTheValuesAndTheDecodedTypes) {
    SetTable<EngineRow>("Engine",
                        "Name,Localize,Grade,GoldMultiplier,MoveSpeed\n"
                        "A,engine_2,D,5,-1\nB,engine_4,D,6,2\nC,engine_4,B,8,3\nD,engine_9,C,0,1\n");
    EXPECT_EQ(Engine::MaxGrade(), WeaponGrade::B);
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::D, EngineType::Engine4), 6);
    EXPECT_EQ(Engine::MoveSpeedOf(WeaponGrade::D, EngineType::Engine2), 0);  // negative counts as none
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::C, EngineType::Engine4), 0);
    EXPECT_EQ(Engine::RowOf(EngineType::Engine4)->Name, "B");

    std::set<EngineType> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Engine::RandomTypeForGrade(WeaponGrade::D));
    EXPECT_EQ(drawn, (std::set<EngineType>{EngineType::Engine2, EngineType::Engine4}));

    EXPECT_EQ(Engines::TryDecode("1|0|3")->Type, EngineType::Engine4);  // a row of that grade and type
    EXPECT_EQ(Engines::TryDecode("1|0|5")->Type, EngineType::Engine2);  // none: the grade's first row
    EXPECT_EQ(Engines::TryDecode("1|1|77")->Type, EngineType::Engine9);
    EXPECT_EQ(Engines::TryDecode("1|5|0")->Type, EngineType::Engine6);  // no row of the grade
}

}  // namespace
}  // namespace quorbit

/*
 * Checks the lookups over the engine table: the type read from a row's text, values by grade and
 * type, the highest grade, random types, sprites and localised names. Some tests run without a
 * table to see the fallbacks, others load a small CSV made for their cases. Engines::TryDecode is
 * tested here as well, because the type it returns depends on the rows of the stored grade. In the
 * sprite test the order matters: the misses come before the asset is written, and the shared
 * resource cache is reset after each change of the asset.
 */
#include "progression/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>

#include "core/data/rows/EngineRow.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/Engines.h"

namespace quorbit {
namespace {

class EngineLookupTest : public testing_support::EquipmentItemsTest {};

TEST_F(EngineLookupTest, TheTypeComesFromTheLastNumberOfLocalizeElseName) {
    // The last number wins, so engine7_mk2 gives 2, and 20 is cut to 13. Zero counts as no number,
    // which sends engine_0 on to the 9 in X9. A number too long for an int counts as none too:
    // 99999999999 ends at Engine1, because Z has no digits, and not at Engine13.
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
        EXPECT_EQ(Engine::TypeOf({.Name = c.name, .Localize = c.localize}), c.type) << c.name << " " << c.localize;
}

TEST_F(EngineLookupTest, WithoutATableEveryLookupFallsBack) {
    EXPECT_EQ(Engine::MaxGrade(), WeaponGrade::XXX);
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::D, EngineType::Engine1), 0);
    EXPECT_EQ(Engine::MoveSpeedOf(WeaponGrade::D, EngineType::Engine1), 0);
    std::set<EngineType> drawn;
    // With even odds, 200 draws miss one of the thirteen types about once or twice in a million
    // runs, so the test needs no fixed seed.
    for (int i = 0; i < 200; ++i) drawn.insert(Engine::RandomTypeForGrade(WeaponGrade::D));
    EXPECT_EQ(drawn.size(), 13u);

    // Decoded engines take the type at their grade's position; grades are kept as stored.
    const struct {
        // The text is id, grade and type. Without rows the third number has no say: grade 4 gives
        // the fifth type, 99 stops at the thirteenth and -3 at the first. Grade 2147483647 must be
        // limited before one is added, or the sum would overflow.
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
    // Grade B stands in the third of four rows and C in the last, so the ceiling is the highest
    // grade present and not that of the final row.
    EXPECT_EQ(Engine::MaxGrade(), WeaponGrade::B);
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::D, EngineType::Engine4), 6);
    EXPECT_EQ(Engine::MoveSpeedOf(WeaponGrade::D, EngineType::Engine2), 0);  // negative counts as none
    // Engine4 has rows in D and B but none in C. The value is 0 then, not borrowed from another
    // grade.
    EXPECT_EQ(Engine::GoldMultiplierOf(WeaponGrade::C, EngineType::Engine4), 0);
    // Two rows share Engine4, and a lookup by type alone returns the earlier one.
    EXPECT_EQ(Engine::RowOf(EngineType::Engine4)->Name, "B");

    std::set<EngineType> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Engine::RandomTypeForGrade(WeaponGrade::D));
    EXPECT_EQ(drawn, (std::set<EngineType>{EngineType::Engine2, EngineType::Engine4}));

    // Stored types count from zero. The 3 means Engine4, which has a grade-D row; the 5 means
    // Engine6, which has none, so the first D row gives Engine2. Grade 1 is C, whose one row is
    // Engine9. Grade 5 has no rows, so its position decides as it does without a table: 5 gives
    // Engine6.
    EXPECT_EQ(Engines::TryDecode("1|0|3")->Type, EngineType::Engine4);  // a row of that grade and type
    EXPECT_EQ(Engines::TryDecode("1|0|5")->Type, EngineType::Engine2);  // none: the grade's first row
    EXPECT_EQ(Engines::TryDecode("1|1|77")->Type, EngineType::Engine9);
    EXPECT_EQ(Engines::TryDecode("1|5|0")->Type, EngineType::Engine6);  // no row of the grade
}

TEST_F(EngineLookupTest, SpriteNamesNumberTheTypeFromOneWithinTheThirteen) {
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, "Engine_1"},
        {4, "Engine_5"},
        {12, "Engine_13"},
        {13, "Engine_13"},
        {-1, "Engine_1"},
        {std::numeric_limits<int>::max(), "Engine_13"},
        {std::numeric_limits<int>::min(), "Engine_1"},
    };
    // The value is limited to 0..12 and then raised by one. In the other order the largest int
    // would overflow.
    for (const auto& c : cases) EXPECT_EQ(Engine::SpriteName(static_cast<EngineType>(c.type)), c.name) << c.type;
}

TEST_F(EngineLookupTest, AFoundSpriteIsKeptWhileAMissIsWarnedAndAskedAgain) {
    const std::string sheet = R"({"sprites": [{"name": "Engine_13", "rect": [0, 0, 8, 8]}]})";
    const std::string warning = "[Engine] Missing engine sprite 'Engine_13' in Resources/Sprites/Engine.";
    engine::LogCapture log;

    EXPECT_EQ(Engine::SpriteOf(EngineType::Engine13), nullptr);
    // Type 40 is limited to the thirteenth, so it looks for the same sprite as the line before.
    // The second warning shows that a miss is not remembered.
    EXPECT_EQ(Engine::SpriteOf(static_cast<EngineType>(40)), nullptr);
    EXPECT_EQ(log.Count(warning), 2);

    assets_.Set("Sprites/Engine/Engine_13", sheet, ".sprite");
    ResourceManager::ResetSharedCache();  // the resource manager remembers its own misses
    const engine::SpriteHandle found = Engine::SpriteOf(EngineType::Engine13);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Engine_13");

    // With the asset erased and the shared cache empty, the sprite can come just from what Engine
    // kept. Type 40 finds the entry that Engine13 filled, and the warnings stay at two.
    assets_.Erase("Sprites/Engine/Engine_13");
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(Engine::SpriteOf(static_cast<EngineType>(40)), found);
    EXPECT_EQ(log.Count(warning), 2);
}

TEST_F(EngineLookupTest, NamesAreTheEngineTableEntryOfThePrefixedRowKey) {
    SetTable<EngineRow>("Engine",
                        "Name,Localize,Grade,GoldMultiplier,MoveSpeed\n"
                        "A,engine_3,D,1,1\nA2,engine_3_b,C,1,1\nB,ENGINE_Turbo4,D,1,1\nC,turbo7,D,1,1\n"
                        "Boost9, ,D,1,1\n");
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::SelectLocale("en");
    engine::StringTable table("Engine", "en");
    for (const auto& [key, text] : {std::pair{"engine_3", "Piston"},
                                    {"ENGINE_Turbo4", "Turbo"},
                                    {"engine_turbo7", "Seven"},
                                    {"Engine_9", "Nine"},
                                    {"Engine_2", "Two"},
                                    {"Engine_6", ""}})
        table.Set(key, text);
    engine::Localization::AddTable(std::move(table));

    // The key is the row's Localize, with a prefix added where it lacks one: turbo7 is looked up
    // as engine_turbo7. A key without text gives an empty name, not the key itself.
    const struct {
        EngineType type;
        const char* name;
    } cases[] = {
        {EngineType::Engine3, "Piston"},  // the first row of the type
        {EngineType::Engine4, "Turbo"},   // already prefixed, in another case
        {EngineType::Engine7, "Seven"},
        {EngineType::Engine9, "Nine"},  // a blank Localize: the sprite name, prefixed already
        {EngineType::Engine2, "Two"},   // no row: the same
        {EngineType::Engine6, ""},      // an empty entry
        {EngineType::Engine8, ""},      // no entry
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Name(c.type), c.name) << Engine::SpriteName(c.type);
}

}  // namespace
}  // namespace quorbit

/*
 * Checks the static lookups, parsers and random choice of Weapon against a small in-memory table.
 * The fixture stores the table as the asset "Data/Weapon" and loads it through GameData, where
 * Weapon finds its rows, so a test that needs rows calls LoadTable before its first lookup. Case
 * tables run through one loop, and the grade, type, index or text of the case is printed with a
 * mismatch. Parsing and variant numbering need no rows, so those tests do without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "progression/Weapon.h"
#include "progression/WeaponInstance.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using G = WeaponGrade;
using T = WeaponType;

// Rows with usable and unusable values; the second S Laser row is never the row of its grade and type.
constexpr const char* kTable =
    "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,ExpectedHits\n"
    "Rusty,weapon_rusty,D,Projectile,20,0.5,5,6,0,0.12,1\n"
    "Iron,weapon_iron,C,Projectile,50,0,0,-1,-2,-0.5,0\n"
    "Fan,weapon_fan,B,Spread,100,2,4,7,1.5,0.1,0\n"
    "Needle,weapon_needle,B,Pierce,110,1,4,7,0,0,0\n"
    "Bolt,weapon_bolt,S,Laser,900,0.8,9,9,0,0.05,2\n"
    "Bolt2, weapon_bolt2 ,S,Laser,999,0.1,9,9,0,0.05,2\n";

class WeaponTest : public testing_support::EngineTest {
protected:
    // The asset folder is put in use before the data source is set. No table is loaded here, so a
    // test can also look at the fallbacks that apply without one.
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }
    // The text has to be stored before Load is called, because Load is given the table's name and
    // not its text.
    void LoadTable(const std::string& text = kTable) {
        assets_.Set("Data/Weapon", text);
        GameData::Load<WeaponRow>("Weapon");
    }
    static std::string NameOf(const WeaponRow* row) { return row != nullptr ? row->Name : "<none>"; }

    testing_support::AssetFolder assets_;
};

// Rebuilds a plain double, so a mantissa of 9 with exponent 2 gives 900. The result can carry
// rounding, so callers compare it with EXPECT_DOUBLE_EQ.
double Value(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

struct LookupCase {
    G grade;
    T type;
    double attack;
    float interval, minimumInterval, range, detectionRange, explodeRadius;
    int expectedHits;
};

// kTable has no row for these pairs, so they give the same results with the table loaded and
// without it. Attack, minimum interval and explode radius fall back to 0; interval, range and
// detection range to 1. Expected hits depend on the type: 3 for Spread and ThreeAttack, 1 for
// Laser.
constexpr LookupCase kNoRow[] = {
    {G::A, T::Laser, 0, 1, 0, 1, 1, 0, 1},
    {G::A, T::ThreeAttack, 0, 1, 0, 1, 1, 0, 3},
    {G::S, T::Spread, 0, 1, 0, 1, 1, 0, 3},
};

void ExpectLookups(const LookupCase& c) {
    const std::string name = Weapon::GradeName(c.grade) + " " + EnumName(c.type);
    EXPECT_DOUBLE_EQ(Value(Weapon::AttackOf(c.grade, c.type)), c.attack) << name;
    EXPECT_FLOAT_EQ(Weapon::IntervalOf(c.grade, c.type), c.interval) << name;
    EXPECT_FLOAT_EQ(Weapon::MinimumIntervalOf(c.grade, c.type), c.minimumInterval) << name;
    EXPECT_FLOAT_EQ(Weapon::RangeOf(c.grade, c.type), c.range) << name;
    EXPECT_FLOAT_EQ(Weapon::DetectionRangeOf(c.grade, c.type), c.detectionRange) << name;
    EXPECT_FLOAT_EQ(Weapon::ExplodeRadiusOf(c.grade, c.type), c.explodeRadius) << name;
    EXPECT_EQ(Weapon::ExpectedHitsOf(c.grade, c.type), c.expectedHits) << name;
}

TEST_F(WeaponTest, LookupsReadTheRowAndFallBackWhereItIsMissingOrUnusable) {
    LoadTable();
    // Iron shows that the fallback works per value: Damage 50 is kept, while CoolDown 0, Range 0
    // and DetectionRange -1 become 1, and the negative radius and minimum interval become 0.
    // ExpectedHits 0 gives way to the number of the type, so Fan has 3 and Needle has 1.
    const LookupCase cases[] = {
        {G::D, T::Projectile, 20, 0.5f, 0.12f, 5, 6, 0, 1},
        {G::C, T::Missile, 50, 1, 0, 1, 1, 0, 1},  // C is read as C Projectile; every value unusable
        {G::B, T::Spread, 100, 2, 0.1f, 4, 7, 1.5f, 3},
        {G::B, T::Pierce, 110, 1, 0, 4, 7, 0, 1},
        {G::S, T::Laser, 900, 0.8f, 0.05f, 9, 9, 0, 2},
    };
    for (const LookupCase& c : cases) ExpectLookups(c);
    for (const LookupCase& c : kNoRow) ExpectLookups(c);
    // RowOf normalises the type before it searches, which is how C Missile ends at a Projectile
    // row. Of the two S Laser rows the first one wins.
    EXPECT_EQ(NameOf(Weapon::RowOf(G::C, T::Missile)), "Iron");
    EXPECT_EQ(NameOf(Weapon::RowOf(G::S, T::Laser)), "Bolt");
}

TEST_F(WeaponTest, WithoutATableEveryLookupFallsBack) {
    for (const LookupCase& c : kNoRow) ExpectLookups(c);
    // Without a table both searches return null, even for "Weapon_A_1", which is a well-formed key
    // for D Projectile.
    EXPECT_EQ(Weapon::RowOf(G::D, T::Projectile), nullptr);
    EXPECT_EQ(Weapon::TryResolveRow("Weapon_A_1"), nullptr);
}

TEST_F(WeaponTest, AnOwnedWeaponsStatsComeFromItsGradeAndType) {
    LoadTable();
    const WeaponInstance bolt{1, G::S, T::Laser};
    // 900 * 1.25 = 1125: the two expected hits of the row are not multiplied in. The division is
    // done in float and widened afterwards; dividing by 0.8f in double would give about 1.24999998
    // and miss the expected value.
    EXPECT_DOUBLE_EQ(Value(bolt.Dps()), 900 * static_cast<double>(1.0f / 0.8f));
    EXPECT_FLOAT_EQ(bolt.Range(), 9);
    // A has no row, so the attack is 0 and the damage per second with it.
    EXPECT_TRUE(WeaponInstance({2, G::A, T::Laser}).Dps().IsZero());
}

// ThreeAttack and Spread are looked up as ricochet and shotgun, not by their enum names. An empty
// entry, an absent one (Laser) and a number outside the enum (7) give an empty text rather than
// the key. The grade name needs no entry in the table.
TEST_F(WeaponTest, TypeNamesComeFromTheWeaponStringTable) {
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::SelectLocale("en");
    engine::StringTable table("Weapon", "en");
    table.Set("weapon_type_ricochet", "Ricochet");
    table.Set("weapon_type_shotgun", "");
    engine::Localization::AddTable(std::move(table));

    EXPECT_EQ(Weapon::TypeName(T::ThreeAttack), "Ricochet");
    EXPECT_EQ(Weapon::TypeName(T::Spread), "");
    EXPECT_EQ(Weapon::TypeName(T::Laser), "");
    EXPECT_EQ(Weapon::TypeName(static_cast<T>(7)), "");
    EXPECT_EQ(Weapon::GradeName(G::SSS), "SSS");
}

// ThreeAttack has no colour of its own and 40 is not a type; both get the Projectile colour
// instead of an undefined one.
TEST_F(WeaponTest, ShotColoursTintEachTypeAndDefaultToProjectiles) {
    const engine::Color projectile{1.0f, 0.9f, 0.3f, 1};
    EXPECT_EQ(Weapon::ShotColor(T::Projectile), projectile);
    EXPECT_EQ(Weapon::ShotColor(T::ThreeAttack), projectile);
    EXPECT_EQ(Weapon::ShotColor(static_cast<T>(40)), projectile);
    EXPECT_EQ(Weapon::ShotColor(T::Missile), (engine::Color{1.0f, 0.36f, 0.24f, 1}));
    EXPECT_EQ(Weapon::ShotColor(T::Laser), (engine::Color{0.4f, 0.95f, 1.0f, 1}));
}

TEST(WeaponVariants, EveryLookIsListedOnceAndTheIndexWraps) {
    struct Case {
        int index;
        WeaponVariant variant;
    };
    // D and C have one look each and the other 11 grades have 7, so there are 2 + 11 * 7 = 79. B
    // starts at index 2 and A at 2 + 7 = 9. The index wraps both ways: -79 is index 0 again, and
    // -80, one before it, is 78.
    const Case cases[] = {
        {0, {G::D, T::Projectile}},     {1, {G::C, T::Projectile}},      {2, {G::B, T::Projectile}},
        {3, {G::B, T::Spread}},         {8, {G::B, T::ThreeAttack}},     {9, {G::A, T::Projectile}},
        {78, {G::ZZZ, T::ThreeAttack}}, {79, {G::D, T::Projectile}},     {-1, {G::ZZZ, T::ThreeAttack}},
        {-79, {G::D, T::Projectile}},   {-80, {G::ZZZ, T::ThreeAttack}},
    };
    for (const Case& c : cases) EXPECT_EQ(Weapon::VariantAt(c.index), c.variant) << c.index;

    EXPECT_EQ(Weapon::VariantCount, 79);
    std::set<std::pair<G, T>> seen;
    for (int i = 0; i < Weapon::VariantCount; ++i) {
        const WeaponVariant v = Weapon::VariantAt(i);
        // A type that changed under normalisation would be a D or C look that is really the
        // Projectile at index 0 or 1.
        EXPECT_EQ(v.Type, Weapon::NormalizeType(v.Grade, v.Type)) << i;
        seen.emplace(v.Grade, v.Type);
    }
    // 79 distinct pairs from 79 indices mean that no look is listed twice.
    EXPECT_EQ(seen.size(), 79u);
}

TEST(WeaponParsing, TypeNamesAcceptTheAliases) {
    struct Case {
        const char* text;
        std::optional<T> type;
    };
    // Case, outer spaces, '-' and '_' do not matter, and a number is read as the enum value.
    // Otherwise a whole alias must match, so "Beams" is not "beam".
    const Case cases[] = {
        {"Three-Attack", T::ThreeAttack},
        {"  RICOCHET  ", T::ThreeAttack},
        {"bounce", T::ThreeAttack},
        {"Laser", T::Laser},
        {"beam", T::Laser},
        {"single", T::Projectile},
        {"shot_gun", T::Spread},
        {"Explosive", T::Explode},
        {"4", T::Missile},
        {"Beams", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Weapon::TryParseType(c.text), c.type) << c.text;
}

TEST(WeaponParsing, CanonicalKeysNameATypeLetterOrDigitAndAGradeFromOne) {
    struct Case {
        const char* key;
        std::optional<WeaponVariant> variant;
    };
    // Letters A to G and digits 1 to 7 stand for the types in enum order, and grades count from 1
    // to 13. "Weapon7_13" is thus the seventh type at the last grade. Values outside these ranges,
    // or too large for 32 bits, give no result instead of a clamped one.
    const Case cases[] = {
        {"Weapon_A_1", WeaponVariant{G::D, T::Projectile}},
        {"weapon-c-5", WeaponVariant{G::S, T::Pierce}},
        {"Weapon7_13", WeaponVariant{G::ZZZ, T::ThreeAttack}},
        {" WEAPON b 2 ", WeaponVariant{G::C, T::Spread}},  // a key is not normalised to Projectile
        {"Weapon_G_+3", WeaponVariant{G::B, T::ThreeAttack}},
        {"Weapon_H_1", std::nullopt},
        {"Weapon_8_1", std::nullopt},
        {"Weapon_0_1", std::nullopt},
        {"Weapon_A_14", std::nullopt},
        {"Weapon_A_0", std::nullopt},
        {"Weapon_A_99999999999", std::nullopt},
        {"WeaponA", std::nullopt},
        {"Weapon", std::nullopt},
        {"Weapon_A_x", std::nullopt},
        {"Gun_A_1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Weapon::TryParseCanonicalKey(c.key), c.variant) << c.key;
}

TEST_F(WeaponTest, ARowIsResolvedByNameLocalisationKeyIdOrCanonicalKey) {
    LoadTable();
    struct Case {
        const char* key;
        const char* row;
    };
    // "s_laser_bolt2" joins grade, type and name, which tells the two S Laser rows apart.
    // "Weapon_F_5" holds just type and grade, so it reaches the first of them. "Weapon_A_3" is B
    // Projectile, which the table lacks although it has other B rows.
    const Case cases[] = {
        {"fan", "Fan"},
        {" WEAPON_NEEDLE ", "Needle"},
        {"weapon_bolt2", "Bolt2"},  // its localisation key is trimmed too
        {"s_laser_bolt2", "Bolt2"},
        {"Weapon_F_5", "Bolt"},
        {"Weapon_A_1", "Rusty"},
        {"Weapon_B_1", "<none>"},  // D Spread: no such row
        {"Weapon_A_3", "<none>"},
        {"unknown", "<none>"},
        {"   ", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(Weapon::TryResolveRow(c.key)), c.row) << c.key;
        EXPECT_EQ(Weapon::IsReference(c.key), std::string(c.row) != "<none>") << c.key;
    }
}

TEST_F(WeaponTest, ANewWeaponsTypeIsOneTheTableHasAtItsGrade) {
    LoadTable();
    std::set<T> atB, atA;
    // If the 7 types at A are equally likely, the chance that one of them is missing after 200
    // draws is about 7 * (6/7)^200, below 1e-12.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_EQ(Weapon::RandomTypeForGrade(G::D), T::Projectile);
        EXPECT_EQ(Weapon::RandomTypeForGrade(G::C), T::Projectile);
        atB.insert(Weapon::RandomTypeForGrade(G::B));
        atA.insert(Weapon::RandomTypeForGrade(G::A));
    }
    // The sets must be equal: both types with a B row turn up, and no other type does.
    EXPECT_EQ(atB, (std::set<T>{T::Spread, T::Pierce}));
    EXPECT_EQ(atA.size(), Weapon::Types.size());  // no rows at A: every type
}

}  // namespace

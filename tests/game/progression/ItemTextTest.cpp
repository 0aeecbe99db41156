/*
 * Pins the '|'-separated text form in which weapons, medals and item numbers are stored. Decoding
 * is strict about the shape of a text and its integers, but lenient about weapon grades and types
 * outside the known range, which fall back to defaults. Encoding and decoding are then run against
 * each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "progression/ItemText.h"

namespace {

using namespace quorbit;

struct WeaponTextCase {
    const char* text;
    std::optional<WeaponInstance> weapon;
};

// A text needs exactly three integer parts; spaces around them and a plus sign are accepted.
// 2147483648 is one past the largest 32-bit integer, so it is refused and not wrapped.
TEST(ItemText, WeaponTextsDecodeTolerantlyOrNotAtAll) {
    const WeaponTextCase cases[] = {
        {"17|4|5", WeaponInstance{17, WeaponGrade::S, WeaponType::Laser}},
        {"5|99|3", WeaponInstance{5, WeaponGrade::D, WeaponType::Projectile}},  // unknown grade is D
        {"5|4|9", WeaponInstance{5, WeaponGrade::S, WeaponType::Projectile}},   // unknown type is Projectile
        {"5|1|4", WeaponInstance{5, WeaponGrade::C, WeaponType::Projectile}},   // C is always Projectile
        {"5|-1|3", WeaponInstance{5, WeaponGrade::D, WeaponType::Projectile}},
        {" 8 |+12| 6 ", WeaponInstance{8, WeaponGrade::ZZZ, WeaponType::ThreeAttack}},
        {"-3|2|1", WeaponInstance{-3, WeaponGrade::B, WeaponType::Spread}},  // the id as parsed
        {"5|4", std::nullopt},
        {"a|4|3", std::nullopt},
        {"5||3", std::nullopt},
        {"5|4|3|", std::nullopt},
        {"", std::nullopt},
        {"2147483648|4|3", std::nullopt},
        {"5|4.0|3", std::nullopt},
    };
    for (const WeaponTextCase& c : cases) {
        EXPECT_EQ(TryDecodeWeapon(c.text), c.weapon) << c.text;
    }
}

TEST(ItemText, MedalTextsKeepTheNameAsWritten) {
    EXPECT_EQ(TryDecodeMedal("7|"), (MedalInstance{7, ""}));
    // Only the id is trimmed. The spaces around the name belong to it, and an empty name is valid
    // as long as the separator is there.
    EXPECT_EQ(TryDecodeMedal(" 7 | Gold Star "), (MedalInstance{7, " Gold Star "}));
    EXPECT_EQ(TryDecodeMedal("7|A|B"), std::nullopt);
    EXPECT_EQ(TryDecodeMedal("x|A"), std::nullopt);
    EXPECT_EQ(TryDecodeMedal("7"), std::nullopt);
    EXPECT_EQ(TryDecodeMedal(""), std::nullopt);
}

TEST(ItemText, EncodedRecordsReadBackTheSame) {
    const WeaponInstance laser{17, WeaponGrade::S, WeaponType::Laser};
    EXPECT_EQ(EncodeWeapon(laser), "17|4|5");
    EXPECT_EQ(TryDecodeWeapon(EncodeWeapon(laser)), laser);
    // The name is written without escaping, so a '|' in it adds a part to the text. The read-back
    // below therefore uses a name without one.
    const MedalInstance medal{3, "Medal_B|x"};
    EXPECT_EQ(EncodeMedal(medal), "3|Medal_B|x");
    EXPECT_EQ(TryDecodeMedal(EncodeMedal({3, "Medal_B"})), (MedalInstance{3, "Medal_B"}));
    EXPECT_EQ(FormatItemNumbers({4, 20, 12}), "4|20|12");
    EXPECT_EQ(TryParseItemNumbers("4|20|12").value().Grade, 20);  // engines keep grades without a range check
}

}  // namespace

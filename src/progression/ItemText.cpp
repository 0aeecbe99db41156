/*
 * Converts owned items to the texts kept in the save lists and back. Weapons pass through the
 * shared three-number form, whose reader takes any 32-bit values as they are. Only the weapon
 * decoder then maps unknown grades and types to usable ones. Medals have their own two-part form.
 */
#include "progression/ItemText.h"

#include <vector>

#include "core/data/SplitText.h"
#include "core/numbers/NumberText.h"
#include "progression/Weapon.h"

namespace quorbit {
std::optional<ItemNumbers> TryParseItemNumbers(std::string_view text) {
    // Decoded for every owned weapon a query reads, so the three parts are cut without a list.
    const std::size_t first = text.find('|');
    // Without a first bar this stays npos too, so the next line's one check covers both: "5" and
    // "1|2" give none, and so does "1|2|3|4" with its third bar.
    const std::size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos || text.find('|', second + 1) != std::string_view::npos) return std::nullopt;
    const auto id = NumberText::ParseInt32(text.substr(0, first));
    // For "12|3|1" the bars are at 2 and 4, so this cuts one character from position 3, the "3".
    const auto grade = NumberText::ParseInt32(text.substr(first + 1, second - first - 1));
    const auto type = NumberText::ParseInt32(text.substr(second + 1));
    if (!id || !grade || !type) return std::nullopt;
    return ItemNumbers{*id, *grade, *type};
}

std::string FormatItemNumbers(const ItemNumbers& numbers) {
    return std::to_string(numbers.Id) + "|" + std::to_string(numbers.Grade) + "|" + std::to_string(numbers.Type);
}

std::string GradeTypeKey(std::int32_t grade, std::int32_t type) {
    return std::to_string(grade) + ":" + std::to_string(type);
}

std::string EncodeWeapon(const WeaponInstance& weapon) {
    return FormatItemNumbers(
        {weapon.Id, static_cast<std::int32_t>(weapon.Grade), static_cast<std::int32_t>(weapon.Type)});
}

std::optional<WeaponInstance> TryDecodeWeapon(std::string_view text) {
    const std::optional<ItemNumbers> numbers = TryParseItemNumbers(text);
    if (!numbers) return std::nullopt;
    const WeaponGrade grade =
        IsEnumMember<WeaponGrade>(numbers->Grade) ? static_cast<WeaponGrade>(numbers->Grade) : WeaponGrade::D;
    const WeaponType type =
        IsEnumMember<WeaponType>(numbers->Type) ? static_cast<WeaponType>(numbers->Type) : WeaponType::Projectile;
    // Normalising comes after both fallbacks, so an unknown grade, now D, also forces the type.
    // Only the returned item is adjusted; the stored text keeps its numbers.
    return WeaponInstance{numbers->Id, grade, Weapon::NormalizeType(grade, type)};
}

std::string EncodeMedal(const MedalInstance& medal) { return std::to_string(medal.Id) + "|" + medal.Name; }

std::optional<MedalInstance> TryDecodeMedal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string_view> parts = SplitText(text, '|');
    if (parts.size() != 2) return std::nullopt;
    const auto id = NumberText::ParseInt32(parts[0]);
    if (!id) return std::nullopt;
    return MedalInstance{*id, std::string(parts[1])};
}

}  // namespace quorbit

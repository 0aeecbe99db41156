#pragma once
// Text forms of owned items, one save-list entry each: "{id}|{grade}|{type}" for weapons and engines,
// "{id}|{name}" for medals. Reading is tolerant: a text that does not read is skipped, never an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "progression/MedalInstance.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

// The three numbers of a weapon or engine text, as stored (no range check).
struct ItemNumbers {
    std::int32_t Id = 0;
    std::int32_t Grade = 0;
    std::int32_t Type = 0;
};

// None unless the text splits on "|" into exactly three signed 32-bit integers (blanks around each allowed).
std::optional<ItemNumbers> TryParseItemNumbers(std::string_view text);
std::string FormatItemNumbers(const ItemNumbers& numbers);
// The discovery key of a weapon or engine kind: "{grade}:{type}" by number.
std::string GradeTypeKey(std::int32_t grade, std::int32_t type);

std::string EncodeWeapon(const WeaponInstance& weapon);
// A grade outside the ladder reads as D, a type outside the types as Projectile; grades D and C are
// always Projectile.
std::optional<WeaponInstance> TryDecodeWeapon(std::string_view text);

std::string EncodeMedal(const MedalInstance& medal);
// Exactly two parts, the first an integer; the name is the second part as written, possibly empty.
std::optional<MedalInstance> TryDecodeMedal(std::string_view text);

}  // namespace quorbit

#pragma once
// How a dictionary key becomes a JSON property name and back: text as itself, an
// enumeration by its member name, numbers as invariant text.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "framework/save/SaveCodec.h"

namespace halvicorn {

// An enumeration used as a dictionary key names its members with a function found by
// argument-dependent lookup next to the enumeration, e.g.
//   constexpr std::array<std::pair<Color, std::string_view>, 2> SaveEnumMembers(Color) {
//       return {{{Color::Red, "Red"}, {Color::Green, "Green"}}};
//   }
template <typename E>
concept SaveNamedEnum = std::is_enum_v<E> && requires(E value) {
    { *SaveEnumMembers(value).begin() } -> std::convertible_to<std::pair<E, std::string_view>>;
};

// ToName(key) -> property name and FromName(name) -> K, throwing SaveFormatError.
template <typename K>
struct SaveKeyCodec;

template <>
struct SaveKeyCodec<std::string> {
    static std::string ToName(const std::string& key) { return key; }
    static std::string FromName(std::string_view name) { return std::string(name); }
};

// The whole name must be the number; "12" reads as 12, "12x" and "" are errors.
template <typename K>
    requires(std::is_arithmetic_v<K> && !std::same_as<K, bool>)
struct SaveKeyCodec<K> {
    static std::string ToName(K key) {
        if constexpr (std::floating_point<K>) return detail::NumberText(key);
        else return std::to_string(key);
    }
    static K FromName(std::string_view name) {
        K key{};
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        if (error != std::errc{} || end != name.data() + name.size())
            throw SaveFormatError("'" + std::string(name) + "' is not a valid number key");
        return key;
    }
};

// A value without a member name is written as its number; a name reads as its member,
// a number as that value, anything else is an error.
template <SaveNamedEnum E>
struct SaveKeyCodec<E> {
    using Underlying = std::underlying_type_t<E>;
    static std::string ToName(E key) {
        for (const auto& [value, name] : SaveEnumMembers(key))
            if (value == key) return std::string(name);
        return SaveKeyCodec<Underlying>::ToName(static_cast<Underlying>(key));
    }
    static E FromName(std::string_view name) {
        for (const auto& [value, memberName] : SaveEnumMembers(E{}))
            if (memberName == name) return value;
        try {
            return static_cast<E>(SaveKeyCodec<Underlying>::FromName(name));
        } catch (const SaveFormatError&) {
            throw SaveFormatError("'" + std::string(name) + "' is not a member name");
        }
    }
};

// A key kind that save dictionaries can hold.
template <typename K>
concept SaveKeyCodable = requires(const K& key, std::string_view name) {
    { SaveKeyCodec<K>::ToName(key) } -> std::same_as<std::string>;
    { SaveKeyCodec<K>::FromName(name) } -> std::same_as<K>;
};

}  // namespace halvicorn

#pragma once
// Enumeration names for design text and ids: each enumeration lists its members in EnumMembers<E>.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/numbers/NumberText.h"

namespace quorbit {

// Specialised per enumeration: `static constexpr std::pair<std::string_view, E> List[]`, in value order.
template <typename E>
struct EnumMembers;

namespace detail {
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
}

// The member's name, or its number in decimal when it names no member.
template <typename E>
std::string EnumName(E value) {
    for (const auto& [name, member] : EnumMembers<E>::List) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

// True when the number is the value of a member.
template <typename E>
constexpr bool IsEnumMember(int value) {
    for (const auto& [name, member] : EnumMembers<E>::List) {
        if (static_cast<int>(member) == value) return true;
    }
    return false;
}

// Every member in value order.
template <typename E>
constexpr auto EnumValues() {
    std::array<E, std::size(EnumMembers<E>::List)> values{};
    for (std::size_t index = 0; index < values.size(); ++index) values[index] = EnumMembers<E>::List[index].second;
    return values;
}

// A member name, trimmed and ignoring case; none otherwise (numbers included).
template <typename E>
std::optional<E> TryParseEnumName(std::string_view text) {
    text = NumberText::Trim(text);
    for (const auto& [name, member] : EnumMembers<E>::List) {
        if (detail::EqualsIgnoringCase(text, name)) return member;
    }
    return std::nullopt;
}

// A member name ignoring case, or a number (even one that names no member); none otherwise.
template <typename E>
std::optional<E> TryParseEnum(std::string_view text) {
    if (std::optional<E> member = TryParseEnumName<E>(text)) return member;
    if (auto number = NumberText::ParseInt32(text)) return static_cast<E>(*number);
    return std::nullopt;
}

}  // namespace quorbit

#pragma once
// Localised texts the code builds, from the named string tables of the selected locale. A missing or empty
// entry gives the caller's fallback (or the empty text), and no format string, localised or not, ever
// breaks a screen: a malformed one falls back to the fallback text, then to the raw text.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/localization/StringTable.h"
#include "engine/text/Format.h"

namespace quorbit {

class UiLoc {
public:
    using Args = std::span<const engine::FormatArg>;

    static constexpr std::string_view GeneralTable = "General";
    // Mission and guide-quest texts.
    static constexpr std::string_view MissionTable = "Mission";

    UiLoc() = delete;

    // The table's entry for the key; none when the table or the entry does not exist.
    static const engine::StringTableEntry* Entry(std::string_view table, std::string_view key);

    // The "General" entry, or the fallback when it is missing or empty.
    static std::string Text(std::string_view key, std::string_view fallback);
    static std::string Text(std::string_view table, std::string_view key, std::string_view fallback);

    // The entry formatted with the arguments (without arguments, as it is); empty when the entry is missing or
    // empty, or when it is malformed.
    static std::string Format(std::string_view table, std::string_view key, Args args = {});
    template <class... Values>
    requires(sizeof...(Values) > 0 &&
             (std::constructible_from<engine::FormatArg, const Values&> && ...)) static std::string
        Format(std::string_view table, std::string_view key, const Values&... values) {
        const std::array<engine::FormatArg, sizeof...(Values)> args{engine::FormatArg(values)...};
        return Format(table, key, Args(args));
    }

    // The "General" entry formatted with the arguments; the fallback formatted with them when the entry is
    // missing, empty or malformed.
    static std::string FormatFallback(std::string_view key, std::string_view fallback, Args args = {});
    template <class... Values>
    requires(sizeof...(Values) > 0 &&
             (std::constructible_from<engine::FormatArg, const Values&> && ...)) static std::string
        FormatFallback(std::string_view key, std::string_view fallback, const Values&... values) {
        const std::array<engine::FormatArg, sizeof...(Values)> args{engine::FormatArg(values)...};
        return FormatFallback(key, fallback, Args(args));
    }

    // With arguments the entry's value formatted with them, else the value as it is; SafeFormat of the
    // fallback when the value is malformed.
    static std::string FormatEntry(const engine::StringTableEntry& entry, std::string_view fallback, Args args);
    // The fallback for an empty format; else the format with the arguments, or when that is malformed the
    // fallback with them, or when that is malformed too (or there is no fallback) the format text unformatted.
    static std::string SafeFormat(std::string_view format, std::string_view fallback, Args args);
};

}  // namespace quorbit

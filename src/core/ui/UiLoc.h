#pragma once
// Localised texts the code builds, from the named string tables of the selected locale, with the caller's
// fallback wherever an entry is missing or empty, and formatting that never lets a bad format text through.

#include <span>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace quorbit {

class UiLoc {
public:
    UiLoc() = delete;

    // The table's entry for the key; empty when the table or the entry is missing, or the entry is empty.
    static std::string Format(std::string_view table, std::string_view key);
    // The "General" entry for the key; the fallback when it is missing or empty.
    static std::string Text(std::string_view key, std::string_view fallback);
    static std::string Text(std::string_view table, std::string_view key, std::string_view fallback);
    // The "General" entry for the key formatted with the arguments (as it is without any); the fallback
    // formatted instead when the entry is missing or empty, or does not fit the arguments (see SafeFormat).
    static std::string FormatFallback(std::string_view key, std::string_view fallback,
                                      std::span<const engine::FormatArg> args);
    // The format with the arguments; an empty format gives the fallback. A malformed format gives the
    // fallback formatted with the arguments, or the format text itself when there is no fallback or it is
    // malformed too.
    static std::string SafeFormat(std::string_view format, std::string_view fallback,
                                  std::span<const engine::FormatArg> args);
};

}  // namespace quorbit

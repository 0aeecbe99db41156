#include "core/ui/UiLoc.h"

#include <utility>

#include "engine/localization/Localization.h"

namespace quorbit {
namespace {

constexpr std::string_view GeneralTable = "General";

// The entry's raw value; empty when the table or the entry is missing.
std::string Value(std::string_view table, std::string_view key) {
    const engine::StringTable* found = engine::Localization::GetTable(std::string(table));
    const engine::StringTableEntry* entry = found != nullptr ? found->GetEntry(std::string(key)) : nullptr;
    return entry != nullptr ? entry->Value() : std::string();
}

}  // namespace

std::string UiLoc::Format(std::string_view table, std::string_view key) { return Value(table, key); }

std::string UiLoc::Text(std::string_view key, std::string_view fallback) { return Text(GeneralTable, key, fallback); }

std::string UiLoc::Text(std::string_view table, std::string_view key, std::string_view fallback) {
    std::string value = Value(table, key);
    return value.empty() ? std::string(fallback) : value;
}

std::string UiLoc::FormatFallback(std::string_view key, std::string_view fallback,
                                  std::span<const engine::FormatArg> args) {
    const std::string value = Value(GeneralTable, key);
    if (value.empty()) return SafeFormat(fallback, fallback, args);
    if (args.empty()) return value;
    engine::FormatResult formatted = engine::TryFormatArgs(value, args);
    return formatted.malformed ? SafeFormat(fallback, fallback, args) : std::move(formatted.text);
}

std::string UiLoc::SafeFormat(std::string_view format, std::string_view fallback,
                              std::span<const engine::FormatArg> args) {
    if (format.empty()) return std::string(fallback);
    engine::FormatResult formatted = engine::TryFormatArgs(format, args);
    if (!formatted.malformed) return std::move(formatted.text);
    if (!fallback.empty()) {
        formatted = engine::TryFormatArgs(fallback, args);
        if (!formatted.malformed) return std::move(formatted.text);
    }
    return std::string(format);
}

}  // namespace quorbit

/*
 * Looks a key up in a named string table and turns the entry into text. Text returns the value or
 * the fallback unformatted, while Format and FormatFallback pass a found entry to FormatEntry.
 * Formatting failures arrive as a malformed flag on the result, and SafeFormat then picks the next
 * text to try.
 */
#include "core/ui/UiLoc.h"

#include "engine/localization/Localization.h"

namespace quorbit {
namespace {

// The entry when it has a value; the empty ones count as missing.
const engine::StringTableEntry* ValuedEntry(std::string_view table, std::string_view key) {
    const engine::StringTableEntry* entry = UiLoc::Entry(table, key);
    return entry != nullptr && !entry->Value().empty() ? entry : nullptr;
}

}  // namespace

const engine::StringTableEntry* UiLoc::Entry(std::string_view table, std::string_view key) {
    const engine::StringTable* found = engine::Localization::GetTable(std::string(table));
    return found != nullptr ? found->GetEntry(std::string(key)) : nullptr;
}

std::string UiLoc::Text(std::string_view key, std::string_view fallback) { return Text(GeneralTable, key, fallback); }

std::string UiLoc::Text(std::string_view table, std::string_view key, std::string_view fallback) {
    const engine::StringTableEntry* entry = ValuedEntry(table, key);
    return entry != nullptr ? entry->Value() : std::string(fallback);
}

std::string UiLoc::Format(std::string_view table, std::string_view key, Args args) {
    const engine::StringTableEntry* entry = ValuedEntry(table, key);
    // The empty fallback makes a malformed entry come out as empty text: SafeFormat gets an empty
    // format and returns that fallback.
    return entry != nullptr ? FormatEntry(*entry, {}, args) : std::string();
}

std::string UiLoc::FormatFallback(std::string_view key, std::string_view fallback, Args args) {
    const engine::StringTableEntry* entry = ValuedEntry(GeneralTable, key);
    return entry != nullptr ? FormatEntry(*entry, fallback, args) : SafeFormat(fallback, fallback, args);
}

std::string UiLoc::FormatEntry(const engine::StringTableEntry& entry, std::string_view fallback, Args args) {
    // Without arguments the value is not parsed, so any format syntax in it reaches the caller
    // verbatim.
    if (args.empty()) return entry.Value();
    engine::FormatResult formatted = entry.GetLocalizedString(args);
    // The fallback is passed both as format and as its own fallback, so when it is malformed too,
    // its raw text comes back.
    return formatted.malformed ? SafeFormat(fallback, fallback, args) : std::move(formatted.text);
}

std::string UiLoc::SafeFormat(std::string_view format, std::string_view fallback, Args args) {
    if (format.empty()) return std::string(fallback);
    engine::FormatResult formatted = engine::TryFormatArgs(format, args);
    if (!formatted.malformed) return std::move(formatted.text);
    if (!fallback.empty()) {
        engine::FormatResult second = engine::TryFormatArgs(fallback, args);
        if (!second.malformed) return std::move(second.text);
    }
    return std::string(format);
}

}  // namespace quorbit

#pragma once
// A named string table of one locale: entries by key, each with its raw localised value.

#include <map>
#include <span>
#include <string>
#include <utility>

#include "engine/text/Format.h"

namespace engine {

class StringTableEntry {
public:
    StringTableEntry(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}

    const std::string& Key() const { return key_; }
    // The raw localised value, format items left in.
    const std::string& Value() const { return value_; }
    // The value formatted with the arguments; a malformed value is reported in the result.
    FormatResult GetLocalizedString(std::span<const FormatArg> args) const { return TryFormatArgs(value_, args); }

private:
    std::string key_;
    std::string value_;
};

class StringTable {
public:
    StringTable(std::string name, std::string localeCode) : name_(std::move(name)), localeCode_(std::move(localeCode)) {}

    const std::string& Name() const { return name_; }
    const std::string& LocaleCode() const { return localeCode_; }
    // None when the table has no such key.
    const StringTableEntry* GetEntry(const std::string& key) const;
    // A later value for the same key replaces the earlier one.
    void Set(const std::string& key, std::string value);

private:
    std::string name_;
    std::string localeCode_;
    std::map<std::string, StringTableEntry> entries_;
};

}  // namespace engine

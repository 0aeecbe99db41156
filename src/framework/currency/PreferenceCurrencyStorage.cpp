/*
 * Maps each balance to a prefixed preference key and converts between 64-bit integers and decimal
 * text. Get treats unreadable text as 0, while Has looks only at whether the key exists.
 */
#include "framework/currency/PreferenceCurrencyStorage.h"

#include <charconv>
#include <string>

namespace halvicorn {
namespace {

// Reads what an integer parse of the platform accepts: surrounding blanks and a leading sign.
std::int64_t ParseOrZero(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars rejects a leading plus, so it is dropped here. "+-5" keeps its plus and so fails
    // to parse instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: " +250 " gives 250, but "12abc" and a number beyond 64 bits
    // give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string_view PreferenceCurrencyStorage::PreferenceKey(std::string_view key) {
    // Overwrites the buffer behind any view returned earlier, so two keys cannot be held at once.
    key_.assign(Prefix);
    key_.append(key);
    return key_;
}

std::int64_t PreferenceCurrencyStorage::Get(std::string_view key) {
    return ParseOrZero(preferences_.GetString(PreferenceKey(key), "0"));
}

void PreferenceCurrencyStorage::Set(std::string_view key, std::int64_t value) {
    preferences_.SetString(PreferenceKey(key), std::to_string(value));
    preferences_.Save();
}

bool PreferenceCurrencyStorage::Has(std::string_view key) { return preferences_.HasKey(PreferenceKey(key)); }

}  // namespace halvicorn

/*
 * Keeps string pairs in a map where a write is visible to reads at once, without a save; Save only
 * raises the counter.
 */
#pragma once
// A preference store in memory that counts its saves.

#include <map>
#include <string>
#include <string_view>

#include "framework/currency/ICurrencyPreferences.h"

namespace testing_support {

class FakeCurrencyPreferences final : public halvicorn::ICurrencyPreferences {
public:
    // The transparent comparison lets find and contains take a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> values;
    int saves = 0;

    bool HasKey(std::string_view key) const override { return values.contains(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        const auto found = values.find(key);
        // A key stored with empty text returns that text, not the fallback.
        return found != values.end() ? found->second : std::string(fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values.insert_or_assign(std::string(key), std::string(value));
    }
    void Save() override { ++saves; }
};

}  // namespace testing_support

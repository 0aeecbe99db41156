#pragma once
// The preference-store operations the wallet's preference storage uses.

#include <string>
#include <string_view>

namespace halvicorn {

class ICurrencyPreferences {
public:
    virtual ~ICurrencyPreferences() = default;

    // True when a value is stored under the key.
    virtual bool HasKey(std::string_view key) const = 0;
    // The text stored under the key, or fallback when there is none.
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Writes the store through to its storage.
    virtual void Save() = 0;
};

}  // namespace halvicorn

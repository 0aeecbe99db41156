#pragma once
// Balances kept as decimal text in a preference store under "Halvicorn.Currency." + key,
// written through at every change.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/currency/ICurrencyPreferences.h"
#include "framework/currency/ICurrencyStorage.h"

namespace halvicorn {

class PreferenceCurrencyStorage final : public ICurrencyStorage, public ICurrencyStoragePresence {
public:
    static constexpr std::string_view Prefix = "Halvicorn.Currency.";

    // The preferences must outlive the storage.
    explicit PreferenceCurrencyStorage(ICurrencyPreferences& preferences) : preferences_(preferences) {}

    // The stored balance; 0 when none is stored or the text is not a 64-bit integer.
    std::int64_t Get(std::string_view key) override;
    // Stores the balance as decimal text and saves the store at once.
    void Set(std::string_view key, std::int64_t value) override;
    // True when the preference key of the balance exists.
    bool Has(std::string_view key) override;

private:
    // Prefix + key, valid until the next call; built in one kept buffer, as balances change at every payment.
    std::string_view PreferenceKey(std::string_view key);

    ICurrencyPreferences& preferences_;
    std::string key_;
};

}  // namespace halvicorn

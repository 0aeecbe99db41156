#pragma once
// An amount of one currency, in the wallet's amount type T.

#include <string>
#include <string_view>
#include <utility>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

template <typename T>
class CurrencyAmount {
public:
    // Trims the currency id.
    CurrencyAmount(std::string_view currencyId, T amount)
        : currencyId_(idle::detail::Trimmed(currencyId)), amount_(std::move(amount)) {}

    const std::string& CurrencyId() const { return currencyId_; }
    const T& Amount() const { return amount_; }
    // A currency is named.
    bool HasCurrency() const { return !currencyId_.empty(); }

private:
    std::string currencyId_;
    T amount_;
};

}  // namespace halvicorn

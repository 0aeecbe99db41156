#pragma once
// A wallet of several currencies whose amounts are of type T.

#include <string_view>

#include "framework/idle/CurrencyAmount.h"
#include "framework/idle/WalletMutationResult.h"

namespace halvicorn {

template <typename T>
class IWallet {
public:
    virtual ~IWallet() = default;

    // The balance of one currency.
    virtual T Balance(std::string_view currencyId) const = 0;
    // Takes the cost when affordable; source names the spending feature. A refused spend is
    // a failed result with its error and the balance unchanged.
    virtual WalletMutationResult<T> TrySpend(const CurrencyAmount<T>& cost, std::string_view source) = 0;
    // Credits the amount; a refused grant is a failed result with its error.
    virtual WalletMutationResult<T> Grant(const CurrencyAmount<T>& reward, std::string_view source) = 0;
};

}  // namespace halvicorn

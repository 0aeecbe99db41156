#pragma once
// Where currency earnings and spendings are reported for analytics.

#include <cstdint>
#include <string_view>

namespace quorbit {

class ICurrencyAnalytics {
public:
    virtual ~ICurrencyAnalytics() = default;

    // `amount` gained from `source`, leaving `balanceAfter`.
    virtual void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount,
                              std::int64_t balanceAfter) = 0;
    // `amount` spent on `sink`, leaving `balanceAfter`.
    virtual void CurrencySpend(std::string_view currency, std::string_view sink, std::int64_t amount,
                               std::int64_t balanceAfter) = 0;
};

}  // namespace quorbit

/*
 * Turns earn reports into lines of text, kept in call order, so that a test can compare a whole
 * run of earnings with a list of strings.
 */
#pragma once
// Records each currency earning as "currency source amount balanceAfter"; spending is ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency/ICurrencyAnalytics.h"
#include "engine/text/Format.h"

namespace testing_support {

class CurrencyEarnings final : public quorbit::ICurrencyAnalytics {
public:
    void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount,
                      std::int64_t balanceAfter) override {
        // An amount of 50 "Gold" from "Quest" that leaves 150 is kept as "Gold Quest 50 150".
        earned.push_back(engine::Format("{0} {1} {2} {3}", currency, source, amount, balanceAfter));
    }
    void CurrencySpend(std::string_view, std::string_view, std::int64_t, std::int64_t) override {}

    std::vector<std::string> earned;
};

}  // namespace testing_support

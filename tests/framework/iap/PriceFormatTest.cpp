/*
 * Checks the price text: currency code first, then the amount, rounded to the decimals of the
 * currency.
 */
#include "framework/iap/PriceFormat.h"

#include <gtest/gtest.h>

namespace {

using engine::Decimal;

TEST(PriceFormat, WholeUnitsOnlyForWonAndYenTwoDecimalsOtherwise) {
    struct Case {
        Decimal price;
        const char* code;
        const char* text;
    };
    // Halves round up: 120.5 becomes 121 and 4.995 becomes 5.00. Thousands are grouped for whole
    // units only, and codes compare exactly, so "krw" gets two decimals.
    const Case cases[] = {
        {Decimal(3300), "KRW", "KRW 3,300"},
        {Decimal(1200000), "JPY", "JPY 1,200,000"},
        {Decimal(1205, 1), "JPY", "JPY 121"},
        {Decimal(499, 2), "USD", "USD 4.99"},
        {Decimal(12), "EUR", "EUR 12.00"},
        {Decimal(3300), "", "3300.00"},
        {Decimal(1234567, 1), "USD", "USD 123456.70"},
        {Decimal(4995, 3), "USD", "USD 5.00"},
        {Decimal(3300), "krw", "krw 3300.00"},
        {Decimal(499, 2) * Decimal::FromFloat(2.f), "USD", "USD 9.98"},
    };
    for (const Case& c : cases) EXPECT_EQ(halvicorn::FormatPrice(c.price, c.code), c.text) << c.text;
}

}  // namespace

#pragma once
// Prices as the purchase buttons show them, in the invariant culture.

#include <string>
#include <string_view>

#include "engine/math/Decimal.h"

namespace halvicorn {

// "KRW 3,300" (grouped, no decimals, for exactly "KRW" and "JPY"), "USD 4.99" (two decimals, no
// grouping, for every other code); the number alone when the code is empty.
std::string FormatPrice(const engine::Decimal& price, std::string_view isoCurrencyCode);

}  // namespace halvicorn

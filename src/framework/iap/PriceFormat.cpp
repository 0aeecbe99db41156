/*
 * Turns a decimal price and a currency code into display text, picking the number pattern by an
 * exact, case-sensitive match on the code.
 */
#include "framework/iap/PriceFormat.h"

#include "engine/text/NumberFormat.h"

namespace halvicorn {

std::string FormatPrice(const engine::Decimal& price, std::string_view isoCurrencyCode) {
    const bool wholeUnits = isoCurrencyCode == "KRW" || isoCurrencyCode == "JPY";
    const std::string number = *engine::TryFormatNumber(price, wholeUnits ? "N0" : "0.00");
    if (isoCurrencyCode.empty()) return number;
    return std::string(isoCurrencyCode) + " " + number;
}

}  // namespace halvicorn

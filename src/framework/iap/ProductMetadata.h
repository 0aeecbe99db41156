#pragma once
// What the store tells about one product: its texts, its price and whether it is owned.

#include <string>

#include "engine/math/Decimal.h"

namespace halvicorn {

struct ProductMetadata {
    std::string Sku;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string LocalizedPriceString;  // the store's formatted price
    engine::Decimal LocalizedPrice;
    std::string IsoCurrencyCode;
    bool HasReceipt = false;  // the store holds a receipt: the product is owned

    // sku "title" price (code), for logs.
    std::string ToString() const;
};

}  // namespace halvicorn

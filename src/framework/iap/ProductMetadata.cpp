/*
 * Joins the product's fields into one log line, escaping nothing inside the title.
 */
#include "framework/iap/ProductMetadata.h"

namespace halvicorn {

std::string ProductMetadata::ToString() const {
    return Sku + " \"" + LocalizedTitle + "\" " + LocalizedPriceString + " (" + IsoCurrencyCode + ")";
}

}  // namespace halvicorn

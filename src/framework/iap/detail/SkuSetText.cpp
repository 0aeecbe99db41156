/*
 * Converts between a SKU set and its bar-separated text; duplicates merge on reading, and writing
 * follows the set's sorted order.
 */
#include "framework/iap/detail/SkuSetText.h"

#include <algorithm>

namespace halvicorn::detail {

SkuSet ParseSkuSet(std::string_view text) {
    SkuSet skus;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further bar, min turns npos into the text's end. For "a||b|" pieces start at
        // 0, 2, 3 and 5; those at 2 and 5 are empty.
        const std::size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start) skus.emplace(text.substr(start, bar - start));
        start = bar + 1;
    }
    return skus;
}

std::string JoinSkuSet(const SkuSet& skus) {
    std::string text;
    for (const std::string& sku : skus) {
        if (!text.empty()) text.push_back('|');
        text += sku;
    }
    return text;
}

}  // namespace halvicorn::detail

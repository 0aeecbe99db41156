#pragma once
// The stored form of a set of SKUs: joined by "|" with no leading or trailing bar, empty for none.
// Reading splits at every bar and drops empty pieces, so a SKU must not contain "|".

#include <set>
#include <string>
#include <string_view>

namespace halvicorn::detail {

using SkuSet = std::set<std::string, std::less<>>;

SkuSet ParseSkuSet(std::string_view text);
std::string JoinSkuSet(const SkuSet& skus);

}  // namespace halvicorn::detail

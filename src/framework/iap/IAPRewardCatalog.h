#pragma once
// A data-driven list of what each SKU grants.

#include <string_view>
#include <utility>
#include <vector>

#include "framework/iap/IAPReward.h"

namespace halvicorn {

class IAPRewardCatalog {
public:
    IAPRewardCatalog() = default;
    explicit IAPRewardCatalog(std::vector<IAPRewardEntry> entries) : entries_(std::move(entries)) {}

    const std::vector<IAPRewardEntry>& Entries() const { return entries_; }
    // The first entry with exactly that SKU; null for an empty or unknown SKU.
    const IAPRewardEntry* Find(std::string_view sku) const;

private:
    std::vector<IAPRewardEntry> entries_;
};

}  // namespace halvicorn

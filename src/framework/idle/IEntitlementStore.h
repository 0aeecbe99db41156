#pragma once
// Owned entitlements (for example a bought pass or an advert removal).

#include <string_view>

#include "framework/idle/EntitlementMutationResult.h"

namespace halvicorn {

class IEntitlementStore {
public:
    virtual ~IEntitlementStore() = default;

    // True when the entitlement is owned.
    virtual bool IsOwned(std::string_view entitlementId) const = 0;
    // Grants the entitlement; source names the granting feature. An owned one reports
    // AlreadyOwned; a refused grant is a failed result with its error.
    virtual EntitlementMutationResult Grant(std::string_view entitlementId, std::string_view source) = 0;
};

}  // namespace halvicorn

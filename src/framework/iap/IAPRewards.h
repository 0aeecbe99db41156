#pragma once
// Optional dispatch of catalogued rewards: once given a reward catalog, raises OnRewardGranted for
// every completed purchase and every granted entitlement whose SKU lists rewards. It keeps no record:
// a product reported twice dispatches twice, so de-duplication (by transaction id) is the subscriber's.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/iap/IAPRewardCatalog.h"

namespace halvicorn {

class IAPRewards {
public:
    // (sku, the catalog's own reward list, isRestore). A throwing handler is logged and the handlers
    // after it are skipped for that dispatch.
    using RewardGrantedEvent = engine::Event<const std::string&, const std::vector<IAPReward>&, bool>;

    IAPRewards() = delete;

    // The catalog, or null.
    static const std::shared_ptr<const IAPRewardCatalog>& Catalog();
    // Stores the catalog (null allowed); the first call subscribes to the purchase hub, later calls
    // only replace the catalog.
    static void SetCatalog(std::shared_ptr<const IAPRewardCatalog> catalog);
    // The SKU's rewards; null without catalog or entry.
    static const std::vector<IAPReward>* GetRewards(std::string_view sku);

    static RewardGrantedEvent& OnRewardGranted();

    // No catalog, no subscribers, not subscribed to the hub.
    static void ResetStatics();
};

}  // namespace halvicorn

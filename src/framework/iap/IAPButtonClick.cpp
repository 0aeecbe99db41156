/*
 * Puts the two checks that the hub leaves to its callers in front of Purchase and logs which of
 * them stopped a click.
 */
#include "framework/iap/IAPButtonClick.h"

#include "engine/core/Log.h"
#include "framework/iap/IAP.h"

namespace halvicorn {

bool ClickIAPButton(const std::string& sku) {
    if (!IAP::IsInitialized()) {
        engine::Log::Warning("[Halvicorn.IAP] UI_IAPButton(" + sku + ") clicked before IAP initialized.");
        return false;
    }
    if (IAP::IsPending(sku)) {
        engine::Log::Info("[Halvicorn.IAP] UI_IAPButton(" + sku + ") already pending — ignoring duplicate click.");
        return false;
    }
    IAP::Purchase(sku);
    // The outcome comes later, through the hub's events.
    return true;
}

}  // namespace halvicorn

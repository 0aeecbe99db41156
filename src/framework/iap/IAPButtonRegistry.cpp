/*
 * Keeps one map from SKU to the button recorded last, where a newer record replaces the older one.
 */
#include "framework/iap/IAPButtonRegistry.h"

#include <map>
#include <string>

#include "engine/core/Statics.h"

namespace halvicorn {
namespace {

struct State {
    IAPButtonId lastId = 0;
    // The transparent comparator lets Release and IsLast search by string_view without building a
    // string.
    std::map<std::string, IAPButtonId, std::less<>> lastBySku;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Framework, &IAPButtonRegistry::ResetStatics);

}  // namespace

// Ids keep counting across resets, so a button that outlived one never matches a newer button.
IAPButtonId IAPButtonRegistry::NewId() { return ++S().lastId; }

void IAPButtonRegistry::RecordLast(std::string_view sku, IAPButtonId button) {
    S().lastBySku.insert_or_assign(std::string(sku), button);
}

void IAPButtonRegistry::Release(std::string_view sku, IAPButtonId button) {
    const auto found = S().lastBySku.find(sku);
    // The id is compared so that an older button cannot remove a newer one: after 1 and then 2
    // record a SKU, releasing 1 changes nothing. Releasing 2 removes the entry and does not bring
    // 1 back.
    if (found != S().lastBySku.end() && found->second == button) S().lastBySku.erase(found);
}

bool IAPButtonRegistry::IsLast(std::string_view sku, IAPButtonId button) {
    const auto found = S().lastBySku.find(sku);
    return found != S().lastBySku.end() && found->second == button;
}

void IAPButtonRegistry::ResetStatics() { S().lastBySku.clear(); }

}  // namespace halvicorn

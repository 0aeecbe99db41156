/*
 * Opens the weekly offer only while TryGetWindow reports a window; its answer alone decides, and
 * the key and closing time go no further here.
 */
#include "ui/popups/UI_Popup_IAP_Weekly.h"

#include <cstdint>
#include <string>

#include "core/ui/CurrentPopup.h"
#include "engine/scene/ComponentRegistry.h"
#include "store/WeeklyIapOffers.h"

namespace quorbit {

UI_Popup_IAP_Weekly* UI_Popup_IAP_Weekly::Open() {
    std::string weekKey;
    std::int64_t closesAtUnix = 0;
    if (!WeeklyIapOffers::TryGetWindow(weekKey, closesAtUnix)) return nullptr;
    return OpenCurrentPopupPrefab<UI_Popup_IAP_Weekly>("UI_Popup_IAP_Weekly");
}

ENGINE_REGISTER_COMPONENT(UI_Popup_IAP_Weekly, "UI_Popup_IAP_Weekly");

}  // namespace quorbit

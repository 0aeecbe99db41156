#pragma once
// Opening a popup through the current interface manager, for callers that may run without one.

#include <string>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"

namespace quorbit {

// The popup opened from its template by the current interface manager; none without a manager or when it
// did not open.
template <typename Popup>
Popup* OpenCurrentPopupPrefab(const std::string& prefabName) {
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->OpenPopupPrefab<Popup>(prefabName) : nullptr;
}

}  // namespace quorbit

#pragma once
// What the loading screen needs of the forced-update popup's view on its template's top object.

namespace quorbit {

class IForceUpdatePopupView {
public:
    virtual ~IForceUpdatePopupView() = default;
    // Shows the required update; false when it cannot be shown.
    virtual bool ShowRequirement() = 0;
};

}  // namespace quorbit

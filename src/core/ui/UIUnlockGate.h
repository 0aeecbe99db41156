#pragma once
// Whether a screen or popup type may open now. The feature unlock rules plug in through SetRules; until
// then every type is allowed. A refusing rule may itself show the locked-content popup.

#include <functional>
#include <typeinfo>

namespace quorbit {

class UIUnlockGate {
public:
    // (view type) → may it open now.
    using Rule = std::function<bool(const std::type_info&)>;

    // The installed panel rule's answer; true without one.
    static bool AllowPanel(const std::type_info& type);
    // The installed popup rule's answer; true without one.
    static bool AllowPopup(const std::type_info& type);
    // Installs both rules; an empty rule allows every type.
    static void SetRules(Rule panels, Rule popups);

    static void ResetStatics();
};

}  // namespace quorbit

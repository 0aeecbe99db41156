/*
 * Holds one rule for panels and one for popups, and answers each question by calling the matching
 * rule with the view's type.
 */
#include "core/ui/UIUnlockGate.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

struct Rules {
    UIUnlockGate::Rule panels;
    UIUnlockGate::Rule popups;
};

// Built on first use, so it is ready even when called during static initialisation.
Rules& Installed() {
    static Rules rules;
    return rules;
}

bool Ask(const UIUnlockGate::Rule& rule, const std::type_info& type) { return !rule || rule(type); }

}  // namespace

bool UIUnlockGate::AllowPanel(const std::type_info& type) { return Ask(Installed().panels, type); }

bool UIUnlockGate::AllowPopup(const std::type_info& type) { return Ask(Installed().popups, type); }

void UIUnlockGate::SetRules(Rule panels, Rule popups) { Installed() = {std::move(panels), std::move(popups)}; }

void UIUnlockGate::ResetStatics() { Installed() = {}; }

ENGINE_REGISTER_STATICS(Game, &UIUnlockGate::ResetStatics);

}  // namespace quorbit

#pragma once
// The unlock gate's rules: which feature screens and mode entry popups may open now. Until the HUD's login
// popups are done every one of them is refused without a word (outside the balance simulator); afterwards a
// locked one is refused and the content-lock popup says what unlocks it. Feature screens open freely in the
// simulator, mode entry popups never do while locked. Types are compared exactly, so a type derived from a
// gated one is not gated. Main thread only.

#include <string>
#include <typeinfo>

#include "core/data/ContentType.h"
#include "ui/popups/UI_Popup_Content_Lock.h"

namespace quorbit {

class FeatureUnlockRules {
public:
    // A gated feature: its unlock query, its "General" name key with the fallback, and what unlocks it.
    struct FeatureLock {
        bool (*unlocked)();
        const char* nameKey;
        const char* nameFallback;
        UI_Popup_Content_Lock::ConditionProvider condition;
    };

    FeatureUnlockRules() = delete;

    // What unlocks the features that open with the first challenge clear.
    static UI_Popup_Content_Lock::ConditionProvider ChallengeClearCondition();

    // Makes these the rules UIUnlockGate answers with.
    static void Install();

    static bool AllowPanel(const std::type_info& type);
    static bool AllowPopup(const std::type_info& type);
    // True when unlocked or in the simulator; otherwise false, after opening the lock popup (when there is
    // an interface manager) with the feature's name and the condition.
    static bool RequireFeature(bool unlocked, const std::string& nameKey, const std::string& nameFallback,
                               const UI_Popup_Content_Lock::ConditionProvider& condition);
    // RequireFeature with the lock's query, asked now, and its texts.
    static bool RequireFeature(const FeatureLock& lock);
    // The lock of a gated feature screen type, compared exactly; none for any other type.
    static const FeatureLock* LockOf(const std::type_info& panelType);
    // True when the mode is unlocked; otherwise false, after opening the lock popup for the mode.
    static bool RequireContent(ContentType content);
};

}  // namespace quorbit

#pragma once
// Fonts per selected locale. Least form until the interface fonts land: it follows the locale
// changes but has no font to switch.

namespace quorbit {

class LocaleFontOverride {
public:
    LocaleFontOverride() = delete;

    // Subscribes once to the selected-locale change, then applies the selected locale's font.
    static void Initialize();

    static void ResetStatics();
};

}  // namespace quorbit

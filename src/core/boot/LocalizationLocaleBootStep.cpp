/*
 * Initialises localisation, replaces the package's locale only when the system language is
 * Traditional Chinese, and then starts the font override.
 */
#include "core/boot/LocalizationLocaleBootStep.h"

#include <string>

#include "core/ui/LocaleFontOverride.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"

namespace quorbit {

engine::Task<void> LocalizationLocaleBootStep::RunAsync() {
    // The package loads synchronously, so its initialisation is over once this returns.
    engine::Localization::Initialize();
    if (engine::Localization::GetSystemLanguage() == engine::SystemLanguage::ChineseTraditional) {
        const std::string code(TraditionalChineseLocaleCode);
        if (!engine::Localization::GetLocale(code))
            engine::Log::Error("[Localization] Missing locale 'zh-TW'.");
        else
            engine::Localization::SelectLocale(code);
    }
    // Comes after SelectLocale, so the font set-up begins with any corrected locale already
    // chosen; it also runs when the locale was missing.
    LocaleFontOverride::Initialize();
    co_return;
}

}  // namespace quorbit

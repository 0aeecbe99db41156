#include "core/boot/LocalizationLocaleBootStep.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "ui/LocaleFontOverride.h"

namespace quorbit {

HALVICORN_BOOT_STEP(LocalizationLocaleBootStep, .Order = -9500);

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
    LocaleFontOverride::Initialize();
    co_return;
}

}  // namespace quorbit

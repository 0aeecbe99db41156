#pragma once
// Start-up step that corrects the starting locale for Traditional Chinese systems, which the
// localisation package puts on the first Chinese locale, and applies the locale's fonts.

#include <string_view>

#include "framework/boot/BootStep.h"

namespace quorbit {

class LocalizationLocaleBootStep : public halvicorn::BootStep {
public:
    static constexpr std::string_view TraditionalChineseLocaleCode = "zh-TW";

    // Completes at once; a missing "zh-TW" locale is logged and the package's choice stays.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

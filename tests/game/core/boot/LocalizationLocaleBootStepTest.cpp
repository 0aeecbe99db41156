/*
 * Checks the boot step that corrects the locale for players whose system language is Traditional
 * Chinese. The localization package makes its own choice from the system language, and the step
 * then moves to zh-TW if that locale exists, or logs it as missing and keeps the package's choice.
 * Each case sets up the locales and the language, runs the step once, and compares the selected
 * locale, the number of changes and the log.
 */
#include "core/boot/LocalizationLocaleBootStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// One row of the table: the set-up, followed by the results expected after the step.
struct LocaleCase {
    const char* label;
    engine::SystemLanguage language;
    // The order matters, because the package takes the first Chinese locale in the list for either
    // Chinese language.
    std::vector<std::string> locales;
    std::string selected;
    bool missingLogged;
    // Counts changes made after the listener is attached, so 0 means that the step left the
    // selection alone.
    int selectionChanges;
};

class LocalizationLocaleBootStepTest : public testing_support::EngineTest,
                                       public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocalizationLocaleBootStepTest, PicksTheLocaleForTheSystemLanguage) {
    const LocaleCase& c = GetParam();
    // The code also serves as the display name, which no check looks at.
    for (const std::string& code : c.locales) engine::Localization::AddLocale({code, code});
    engine::Localization::SetSystemLanguage(c.language);
    int changes = 0;
    // Attached after the locales and the language are in place, so that setting them up is not
    // what is being counted.
    engine::Localization::SelectedLocaleChanged().Add([&](const engine::Locale&) { ++changes; });
    engine::LogCapture log;

    LocalizationLocaleBootStep step;
    auto task = step.RunAsync();
    // The step has to finish within the call, as no frame is run for it.
    ASSERT_TRUE(task.IsCompleted());
    task.Result();

    ASSERT_NE(engine::Localization::SelectedLocale(), nullptr);
    EXPECT_EQ(engine::Localization::SelectedLocale()->code, c.selected);
    EXPECT_EQ(changes, c.selectionChanges);
    EXPECT_EQ(log.Count("[Localization] Missing locale 'zh-TW'."), c.missingLogged ? 1 : 0);
}

// With en, zh-CN, zh-TW the package picks zh-CN for Traditional, and the step moves to zh-TW with
// one change. With zh-TW listed before zh-CN the choice is already right and nothing changes.
// Without zh-TW the selection stays at zh-CN and the miss is logged. The last two rows show that
// Simplified and English are left to the package.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationLocaleBootStepTest,
                         ::testing::Values(LocaleCase{"TraditionalMovesOffTheFirstChineseLocale",
                                                      engine::SystemLanguage::ChineseTraditional,
                                                      {"en", "zh-CN", "zh-TW"},
                                                      "zh-TW",
                                                      false,
                                                      1},
                                           LocaleCase{"TraditionalAlreadyOnItsLocale",
                                                      engine::SystemLanguage::ChineseTraditional,
                                                      {"en", "zh-TW", "zh-CN"},
                                                      "zh-TW",
                                                      false,
                                                      0},
                                           LocaleCase{"TraditionalWithoutItsLocaleKeepsThePackagesChoice",
                                                      engine::SystemLanguage::ChineseTraditional,
                                                      {"en", "zh-CN"},
                                                      "zh-CN",
                                                      true,
                                                      0},
                                           LocaleCase{"SimplifiedKeepsThePackagesChoice",
                                                      engine::SystemLanguage::ChineseSimplified,
                                                      {"en", "zh-CN", "zh-TW"},
                                                      "zh-CN",
                                                      false,
                                                      0},
                                           LocaleCase{"OtherLanguagesKeepThePackagesChoice",
                                                      engine::SystemLanguage::English,
                                                      {"zh-CN", "zh-TW", "en"},
                                                      "en",
                                                      false,
                                                      0}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             // The label becomes part of the test name, so it must be unique and
                             // hold no spaces or punctuation.
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace quorbit

/*
 * Checks which locale is selected at the start, how tables follow a change of locale, and what is
 * left when no assets are found. The resource root, and the system language where a test sets one,
 * are in place before Initialize, which picks the starting locale from them.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace {

using engine::Localization;
using engine::SystemLanguage;

class LocalizationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Runs first, so that nothing the base prepares can replace the root set next.
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    }

    // Looks the table and entry up again on each call, so it reads the locale selected at that
    // moment. A missing table or entry gives a marker instead of a null dereference.
    static std::string Hello() {
        const auto* table = Localization::GetTable("General");
        const auto* entry = table ? table->GetEntry("Hello") : nullptr;
        return entry ? entry->Value() : "<none>";
    }
};

TEST_F(LocalizationTest, StartingLocaleFollowsThePrimaryLanguage) {
    struct Case {
        SystemLanguage language;
        std::string expected;
    };
    // Both Chinese scripts land on the first "zh" locale; Unknown takes the first locale.
    for (const Case& c : {Case{SystemLanguage::English, "en"}, Case{SystemLanguage::ChineseTraditional, "zh-CN"},
                          Case{SystemLanguage::Korean, "en"}, Case{SystemLanguage::Unknown, "en"}}) {
        // The previous round has already initialized, so its state is dropped to let this language
        // choose afresh.
        Localization::ResetStatics();
        Localization::SetSystemLanguage(c.language);
        Localization::Initialize();
        ASSERT_TRUE(Localization::SelectedLocale());
        EXPECT_EQ(Localization::SelectedLocale()->code, c.expected);
    }
}

TEST_F(LocalizationTest, TablesFollowTheSelectedLocaleAndTheChangeNotifiesOnce) {
    Localization::Initialize();
    EXPECT_EQ(Hello(), "Hello {0}");
    ASSERT_TRUE(Localization::GetTable("General")->GetEntry("Empty"));
    EXPECT_FALSE(Localization::GetTable("General")->GetEntry("Missing"));
    EXPECT_FALSE(Localization::GetTable("Mission"));

    std::vector<std::string> changes;
    Localization::SelectedLocaleChanged().Add([&](const engine::Locale& l) { changes.push_back(l.code); });
    // Selecting the current locale again succeeds without notifying, and an unknown code returns
    // false and leaves the selection alone. Three calls thus record one change, and the text stays
    // in zh-TW.
    EXPECT_TRUE(Localization::SelectLocale("zh-TW"));
    EXPECT_TRUE(Localization::SelectLocale("zh-TW"));
    EXPECT_FALSE(Localization::SelectLocale("ja-JP"));
    EXPECT_EQ(changes, std::vector<std::string>{"zh-TW"});
    EXPECT_EQ(Hello(), "妳好 {0}");

    const std::array<engine::FormatArg, 1> name{engine::FormatArg(std::string_view("Mio"))};
    EXPECT_EQ(Localization::GetTable("General")->GetEntry("Hello")->GetLocalizedString(name).text, "妳好 Mio");
    // With no argument for {0}, the result is marked malformed rather than throwing.
    EXPECT_TRUE(Localization::GetTable("General")->GetEntry("Hello")->GetLocalizedString({}).malformed);
}

TEST_F(LocalizationTest, WithoutAssetsNothingIsSelected) {
    engine::Resources::SetRoot("/nonexistent");
    Localization::Initialize();
    // Initialization counts as done even without a locale, so being initialized does not promise a
    // selected locale or a table.
    EXPECT_TRUE(Localization::IsInitialized());
    EXPECT_FALSE(Localization::SelectedLocale());
    EXPECT_FALSE(Localization::GetTable("General"));
}

}  // namespace

/*
 * Checks that selecting a Japanese locale swaps the fonts and materials of labels, and that
 * leaving it restores what each label had. The fixture builds a small scene with English selected,
 * and the tests then drive the override through locale changes after Initialize has run. Labels
 * created after a switch are not reached by it and need Apply on an object above them. The
 * override therefore has to remember originals per label, which the later tests probe by switching
 * repeatedly and by destroying a label.
 */
#include "core/ui/LocaleFontOverride.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

constexpr const char* JapaneseFont = "QuorbitSansJP";

// A loaded scene with labels of their own fonts: one active, one on an inactive object, one without a font
// and a leaderboard nickname; the locales en and ja-JP, en selected.
class LocaleFontOverrideTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The shipped assets are used because the override loads the real Japanese font.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        engine::Localization::AddLocale({.code = "en", .name = "English"});
        engine::Localization::AddLocale({.code = "ja-JP", .name = "Japanese"});
        engine::Localization::SelectLocale("en");
        engine::SceneManager::Register("Labels", [] {});
        engine::SceneManager::LoadScene("Labels");

        engine::GameObject& root = engine::GameObject::Create("Root");
        title = &Label(root, "txtTitle", "Body SDF");
        hidden = &Label(root, "txtHidden", "Body SDF");
        // Inactive objects must be switched too, or they would show the wrong font when activated
        // later.
        hidden->GetGameObject().SetActive(false);
        plain = &Label(root, "txtPlain", "");
        nickname = &Label(root, "txtNickname", "Leaderboard Nickname SDF");
    }

    // Each label gets the same material object, so a restore can be checked by pointer and not
    // just by name.
    engine::Text& Label(engine::GameObject& parent, const char* name, const char* font) {
        engine::Text& text = engine::GameObject::Create(name, &parent).AddComponent<engine::Text>();
        text.SetFont(font);
        text.SetFontSharedMaterial(ownMaterial);
        return text;
    }

    const std::shared_ptr<const engine::Material> ownMaterial =
        std::make_shared<const engine::Material>(nullptr, "Body SDF Material");
    engine::Text* title = nullptr;
    engine::Text* hidden = nullptr;
    engine::Text* plain = nullptr;
    engine::Text* nickname = nullptr;
};

TEST_F(LocaleFontOverrideTest, JapaneseSwitchesEveryLabelButNicknamesAndEnglishPutsTheirFontsBack) {
    LocaleFontOverride::Initialize();
    EXPECT_EQ(title->Font(), "Body SDF") << "nothing changes outside Japanese";

    engine::Localization::SelectLocale("ja-JP");
    for (engine::Text* text : {title, hidden, plain}) {
        EXPECT_EQ(text->Font(), JapaneseFont) << text->GetGameObject().Name();
        ASSERT_NE(text->FontSharedMaterial(), nullptr);
        EXPECT_EQ(text->FontSharedMaterial()->Name(), std::string(JapaneseFont) + " - Outline");
    }
    EXPECT_EQ(nickname->Font(), "Leaderboard Nickname SDF");
    EXPECT_EQ(nickname->FontSharedMaterial(), ownMaterial);

    engine::Text& spawned = Label(title->GetGameObject(), "txtSpawned", "Body SDF");
    // The locale change came before this label existed, so the caller has to apply the override to
    // the new subtree.
    LocaleFontOverride::Apply(title->GetGameObject());
    EXPECT_EQ(spawned.Font(), JapaneseFont) << "a view made while Japanese is selected";

    // Back and forth keeps the font each label had before its first switch.
    engine::Localization::SelectLocale("en");
    // The second switch must not take the Japanese font for an original. If it did, the last
    // return to English would leave the labels in Japanese.
    engine::Localization::SelectLocale("ja-JP");
    engine::Localization::SelectLocale("en");
    for (engine::Text* text : {title, hidden, &spawned}) {
        EXPECT_EQ(text->Font(), "Body SDF") << text->GetGameObject().Name();
        EXPECT_EQ(text->FontSharedMaterial(), ownMaterial) << text->GetGameObject().Name();
    }
    // A label without a font goes back to having none, not to some default.
    EXPECT_EQ(plain->Font(), "");
}

TEST_F(LocaleFontOverrideTest, ADestroyedLabelsRecordIsNotHandedToALaterLabel) {
    LocaleFontOverride::Initialize();
    engine::Localization::SelectLocale("ja-JP");
    engine::SceneGraph::Destroy(&title->GetGameObject());
    // The frame lets the destruction finish before the next label is made.
    Frame();
    // Made after the switch and never applied: it may sit where the destroyed label was.
    engine::Text& later = Label(hidden->GetGameObject(), "txtLater", "Later SDF");
    // If the old record were matched to the new label, this switch would give it the destroyed
    // label's "Body SDF".
    engine::Localization::SelectLocale("en");
    EXPECT_EQ(later.Font(), "Later SDF");
    EXPECT_EQ(hidden->Font(), "Body SDF");
}

TEST_F(LocaleFontOverrideTest, WithoutTheJapaneseFontLabelsKeepTheirsAndThePassReportsItOnce) {
    // An empty resource root makes the font lookup fail.
    const testing_support::AssetFolder empty;
    empty.Use();
    engine::LogCapture log;
    engine::Localization::SelectLocale("ja-JP");
    // Japanese is already selected, so Initialize has to run a pass itself instead of waiting for
    // the next locale change.
    LocaleFontOverride::Initialize();
    EXPECT_EQ(title->Font(), "Body SDF");
    // Three labels want the font, yet the failure is reported once for the whole pass.
    EXPECT_EQ(log.Count("[LocaleFontOverride] Missing Japanese font 'Fonts/QuorbitSansJP'."), 1);
}

TEST(LocaleFontOverrideLocaleTest, JapaneseIsAnyCodeStartingWithJaInAnyCase) {
    const struct {
        const char* code;
        bool japanese;
    } cases[] = {{"ja", true}, {"ja-JP", true}, {"JA-jp", true}, {"j", false}, {"en", false}, {"", false}};
    // A lone "j" is shorter than the prefix, and an empty code has nothing to compare; neither
    // counts as Japanese.
    for (const auto& c : cases) {
        const engine::Locale locale{.code = c.code};
        EXPECT_EQ(LocaleFontOverride::IsJapanese(&locale), c.japanese) << c.code;
    }
    EXPECT_FALSE(LocaleFontOverride::IsJapanese(nullptr));
}

}  // namespace
}  // namespace quorbit

/*
 * Switches labels to a Japanese font and material while a Japanese locale is selected, and gives
 * them their own back afterwards. Initialize subscribes to locale changes and runs a first pass;
 * ApplyAll covers the loaded scenes, and Apply a single tree. Each pass ends in ApplyText, which
 * records a label's original look before the first override and uses up that record when
 * restoring. The records, loaded assets and subscription flag share one static state.
 */
#include "core/ui/LocaleFontOverride.h"

#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/resources/FontLoader.h"
#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace quorbit {
namespace {

// What a label looked like before the override. A record exists only while its label is
// overridden.
struct OriginalFontState {
    engine::Ref<engine::Text> text;  // tells a destroyed label from a new one at the same address
    std::string font;
    std::shared_ptr<const engine::Material> material;
};

struct State {
    std::unordered_map<const engine::Text*, OriginalFontState> originalStates;
    std::vector<const engine::Text*> staleTexts;
    Asset<engine::FontAsset> japaneseFont;
    Asset<engine::Material> japaneseMaterial;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

// Collects first and erases second, because erasing an entry inside the range-for would invalidate
// its iterator. The list lives in the state so that its capacity is reused between passes.
void RemoveDestroyedTextStates() {
    for (const auto& [text, state] : S().originalStates)
        if (!state.text) S().staleTexts.push_back(text);
    for (const engine::Text* text : S().staleTexts) S().originalStates.erase(text);
    S().staleTexts.clear();
}

// Each asset is requested only while it is absent, so a failed load is tried again on the next
// Japanese pass. Only the font is required: without the material, labels keep the one they have
// after the font change.
void LoadJapaneseAssets() {
    if (!S().japaneseFont)
        S().japaneseFont =
            ResourceManager::GetShared<engine::FontAsset>(std::string(LocaleFontOverride::JapaneseFontResource));
    if (!S().japaneseMaterial)
        S().japaneseMaterial =
            ResourceManager::GetShared<engine::Material>(std::string(LocaleFontOverride::JapaneseMaterialResource));
    if (!S().japaneseFont)
        engine::Log::Error("[LocaleFontOverride] Missing Japanese font '" +
                           std::string(LocaleFontOverride::JapaneseFontResource) + "'.");
}

// The record of the label, none when there is none or it belonged to a destroyed label.
OriginalFontState* RecordOf(engine::Text& text) {
    const auto found = S().originalStates.find(&text);
    if (found == S().originalStates.end()) return nullptr;
    if (found->second.text.Get() == &text) return &found->second;
    // The address now belongs to a different label, whose look must not be restored from the old
    // record.
    S().originalStates.erase(found);
    return nullptr;
}

void ApplyText(engine::Text& text, bool japanese) {
    if (LocaleFontOverride::IsLeaderboardNickname(text)) return;
    if (japanese) {
        if (!S().japaneseFont) return;
        // Recorded only once, so a repeated Japanese pass does not take the Japanese font for the
        // original. RecordOf has also removed any outdated entry at this address, which emplace
        // would not overwrite.
        if (!RecordOf(text))
            S().originalStates.emplace(&text, OriginalFontState{&text, text.Font(), text.FontSharedMaterial()});
        text.SetFont(S().japaneseFont->Name());
        if (S().japaneseMaterial) text.SetFontSharedMaterial(S().japaneseMaterial);
        return;
    }
    // A label that was never overridden has no record and is left alone.
    if (OriginalFontState* original = RecordOf(text)) {
        text.SetFont(original->font);
        text.SetFontSharedMaterial(original->material);
        S().originalStates.erase(&text);
    }
}

// Callers load the Japanese assets once per pass, so a missing font is reported once, not per label.
void ApplyUnder(const engine::GameObject& root, bool japanese) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) ApplyText(*text, japanese);
}

}  // namespace

void LocaleFontOverride::Initialize() {
    // The flag keeps a second Initialize from adding another handler; the pass below still runs
    // each time.
    if (!S().initialized) {
        engine::Localization::SelectedLocaleChanged().Add([](const engine::Locale& locale) { ApplyAll(&locale); });
        S().initialized = true;
    }
    ApplyAll(engine::Localization::SelectedLocale());
}

void LocaleFontOverride::ApplyAll(const engine::Locale* locale) {
    RemoveDestroyedTextStates();
    const bool japanese = IsJapanese(locale);
    if (japanese) LoadJapaneseAssets();
    std::vector<engine::Scene> scenes = engine::SceneManager::LoadedScenes();
    // The persistent scene is added by hand so that labels kept across scene loads are covered
    // too.
    scenes.push_back(engine::SceneManager::DontDestroyOnLoadScene());
    for (const engine::Scene& scene : scenes)
        for (const engine::GameObject* root : scene.RootObjects()) ApplyUnder(*root, japanese);
}

// ApplyAll reaches only objects present when it runs, so a tree created later needs this call to
// match the current locale.
void LocaleFontOverride::Apply(engine::GameObject& root) {
    const bool japanese = IsJapanese(engine::Localization::SelectedLocale());
    if (japanese) LoadJapaneseAssets();
    ApplyUnder(root, japanese);
}

bool LocaleFontOverride::IsJapanese(const engine::Locale* locale) {
    if (locale == nullptr || locale->code.size() < JapaneseLocalePrefix.size()) return false;
    // Only the locale's code is lowered, so the prefix itself has to be lower case to match. Any
    // suffix after the prefix is accepted.
    for (std::size_t i = 0; i < JapaneseLocalePrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(locale->code[i])) != JapaneseLocalePrefix[i]) return false;
    return true;
}

bool LocaleFontOverride::IsLeaderboardNickname(const engine::Text& text) {
    return !text.Font().empty() && text.Font().starts_with(LeaderboardFontPrefix);
}

// The localisation package drops its handlers at its own reset.
void LocaleFontOverride::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &LocaleFontOverride::ResetStatics);

}  // namespace quorbit

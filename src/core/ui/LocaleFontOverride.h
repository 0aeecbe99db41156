#pragma once
// The Japanese font: while the selected locale is Japanese every label of the interface draws with the
// Japanese font and its outline material, and when it is not, each label gets back the font and material it
// had before. Leaderboard nicknames keep their own font, since players' names may be in any script.

#include <string_view>

#include "engine/localization/Locale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace quorbit {

class LocaleFontOverride {
public:
    static constexpr std::string_view JapaneseLocalePrefix = "ja";
    static constexpr std::string_view LeaderboardFontPrefix = "Leaderboard Nickname";
    static constexpr std::string_view JapaneseFontResource = "Fonts/QuorbitSansJP";
    // The font's name followed by " - Outline".
    static constexpr std::string_view JapaneseMaterialResource = "Fonts/QuorbitSansJP - Outline";

    LocaleFontOverride() = delete;

    // Subscribes once to the selected-locale change, then applies the selected locale to every label.
    static void Initialize();
    // Every label of the loaded scenes and the persistent ones, inactive included.
    static void ApplyAll(const engine::Locale* locale);
    // Every label under the object, inactive included, for the selected locale; the interface calls it on
    // each object it makes.
    static void Apply(engine::GameObject& root);

    // The locale exists and its code starts with "ja", ignoring case.
    static bool IsJapanese(const engine::Locale* locale);
    // The label's font is named "Leaderboard Nickname…" (exact case).
    static bool IsLeaderboardNickname(const engine::Text& text);

    static void ResetStatics();
};

}  // namespace quorbit

/*
 * Feeds a medal's critical chance and damage to the stat lines below it, and derives a medal's
 * names and picture from its data row. Apply stores the row and then configures the lines; each
 * line's refresh looks up its nearest source and reads the values back through TryGetInfoStat. The
 * row therefore has to be set before the lines are touched. Sprites are shared by all instances
 * through one cache, which ResetStatics empties.
 */
#include "ui/equipment/UI_MedalInfoSource.h"

#include <string>
#include <unordered_map>

#include "core/data/GameData.h"
#include "core/data/rows/MedalRow.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/ui/UiLoc.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "progression/Engine.h"
#include "progression/Weapon.h"
#include "ui/equipment/UI_Info_Stat.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {
namespace {

std::unordered_map<std::string, engine::SpriteHandle>& SpriteCache() {
    static std::unordered_map<std::string, engine::SpriteHandle> cache;
    return cache;
}

// The number in the row's name, else in its Localize text; 0 without one.
int MedalNumber(const MedalRow& row) {
    const int fromName = UI_MedalInfoSource::MedalIndex(row.Name);
    return fromName > 0 ? fromName : UI_MedalInfoSource::MedalIndex(row.Localize);
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UI_MedalInfoSource::ResetStatics);

void UI_MedalInfoSource::Apply(const MedalInstance& medal) {
    Initialize();
    // An empty name means no medal and skips the table lookup. A null row then hides the first two
    // lines in ConfigureStats.
    row_ = medal.Name.empty() ? nullptr : GameData::Get<MedalRow>(medal.Name);
    ConfigureStats();
}

void UI_MedalInfoSource::Clear() {
    Initialize();
    row_ = nullptr;
    for (const auto& stat : stats_)
        if (stat) stat->ClearDisplay();
}

bool UI_MedalInfoSource::TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) {
    // Answering true with empty strings keeps a line blank when no medal is set. With false,
    // UI_Info_Stat would go on to its gold upgrade value.
    if (!row_) {
        iconName.clear();
        value.clear();
        return true;
    }
    switch (stat) {
        case StatType::CritDamage:
            iconName = "UI_Icon_CriticalAttackPower";
            value = FormatPercent(row_->CritMultiplier);
            return true;
        case StatType::CritChance:
            iconName = "UI_Icon_CriticalHitRate";
            value = FormatPercent(row_->CritChance);
            return true;
        default:
            // Other stats are declined, so the line falls back to its own rules for them.
            return false;
    }
}

int UI_MedalInfoSource::MedalIndex(std::string_view text) { return Engine::SuffixNumber(text); }

std::string UI_MedalInfoSource::LocalizationKey(const MedalRow& row) {
    const int number = MedalNumber(row);
    // Number 7 gives "medal_Medal_7". A row without a number uses its name, so "Star" gives
    // "medal_Star".
    return number > 0 ? engine::Format("medal_Medal_{0}", number) : "medal_" + row.Name;
}

std::string UI_MedalInfoSource::Name(const MedalRow* row) {
    return row ? UiLoc::Text("Medal", LocalizationKey(*row), row->Localize) : std::string();
}

std::string UI_MedalInfoSource::Label(const MedalRow* row) {
    return row ? Weapon::GradeName(row->Grade) + " " + Name(row) : std::string();
}

std::string UI_MedalInfoSource::SpriteName(const MedalRow& row) {
    const int number = MedalNumber(row);
    // The number is padded to two digits, unlike in the localization key: 7 gives "Medal_07" and
    // 12 gives "Medal_12". A blank name without a number uses the general medal icon.
    if (number > 0) return engine::Format("Medal_{0:00}", number);
    return NumberText::IsBlank(row.Name) ? std::string(MedalIcon) : row.Name;
}

engine::SpriteHandle UI_MedalInfoSource::SpriteOf(const MedalRow* row) {
    if (!row) return UIIconProvider::GetSprite(MedalIcon);
    const std::string name = SpriteName(*row);
    // The reference points into the map, so assigning to it below fills the cache entry.
    // References to unordered_map elements stay valid when other entries are added.
    engine::SpriteHandle& cached = SpriteCache()[name];
    if (cached) return cached;
    cached = ResourceManager::GetShared<engine::Sprite>("Sprites/Medal/" + name);
    // The fallback icon is stored under the medal's name too, so a missing picture is not loaded
    // again on each draw until the cache is cleared.
    if (!cached) cached = UIIconProvider::GetSprite(MedalIcon);
    return cached;
}

std::string UI_MedalInfoSource::FormatPercent(float value) { return engine::Format("{0:0.#}%", value); }

std::string UI_MedalInfoSource::FormatSignedPercent(float value) { return engine::Format("+{0:0.#}%", value); }

void UI_MedalInfoSource::ResetStatics() { SpriteCache().clear(); }

void UI_MedalInfoSource::OnInitialize() { CollectStats(); }

void UI_MedalInfoSource::CollectStats() {
    stats_.clear();
    for (UI_Info_Stat* stat : GetGameObject().GetComponentsInChildren<UI_Info_Stat>()) stats_.emplace_back(stat);
}

// First line critical chance, second critical damage, both shown only for a medal; any third line hidden.
void UI_MedalInfoSource::ConfigureStats() {
    // Collects again when the first search found no lines, in case they were added after
    // initialization.
    if (stats_.empty()) CollectStats();
    constexpr StatType shown[] = {StatType::CritChance, StatType::CritDamage};
    // The bound of 3 leaves lines past the third untouched and keeps the index into the two-entry
    // array valid, as index 2 is handled before it is read.
    for (std::size_t index = 0; index < stats_.size() && index < 3; ++index) {
        UI_Info_Stat* stat = stats_[index].Get();
        if (!stat) continue;
        if (index == 2) {
            stat->GetGameObject().SetActive(false);
            continue;
        }
        // SetStat refreshes the line at once, which drops any hand-set or cleared display and asks
        // the source for the new value before the line is shown.
        stat->SetStat(shown[index]);
        stat->GetGameObject().SetActive(row_ != nullptr);
    }
}

ENGINE_REGISTER_COMPONENT(UI_MedalInfoSource, "UI_MedalInfoSource");

}  // namespace quorbit

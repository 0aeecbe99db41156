/*
 * Connects handlers to the models' events and passes what happened on to GuideQuest. Initialize
 * runs the three subscribe functions behind a flag it shares with ResetStatics. A handler either
 * builds signals and hands them over through Apply or, for gold upgrades, skin purchases and the
 * free star claim, calls GuideQuest's own method for that event. Amounts come from the event or
 * are read from the models as it fires.
 */
#include "progression/GuideQuestProgressObserver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/data/EnumNames.h"
#include "core/shop/ShopManager.h"
#include "engine/core/Statics.h"
#include "progression/Engines.h"
#include "progression/GameplayEvents.h"
#include "progression/GuideQuest.h"
#include "progression/Medals.h"
#include "progression/Skins.h"
#include "progression/Training.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

bool& Initialized() {
    static bool initialized = false;
    return initialized;
}

template <typename E>
std::string LowerName(E value) {
    std::string name = EnumName(value);
    // The parameter is unsigned char because std::tolower is undefined for a negative char.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

template <typename... Signals>
void Apply(const Signals&... signals) {
    // The array type is deduced from the arguments, so a call needs at least one signal.
    const std::array batch{signals...};
    GuideQuest::ApplySignals(batch);
}

void SubscribeInventories() {
    Weapons::Created().Add([] { Apply(LivePlaySignal("weapon_create", 1)); });
    Weapons::Merged().Add([](WeaponGrade grade) {
        Apply(LivePlaySignal("weapon_merge", 1), LivePlaySignal("weapon_merge_grade", 1, LowerName(grade)));
    });
    Weapons::EquippedChanged().Add([] {
        // These amounts are totals after the change, not differences, so equipping a third weapon
        // sends 3 and not 1.
        Apply(LivePlaySignal("weapon_equipped", Weapons::EquippedCount()),
              LivePlaySignal("weapon_equipped_min_grade", Weapons::EquippedCountAtLeast(WeaponGrade::B), "b"),
              LivePlaySignal("weapon_equipped_min_grade", Weapons::EquippedCountAtLeast(WeaponGrade::A), "a"));
    });
    Engines::Upgraded().Add([] { Apply(LivePlaySignal("engine_upgrade", 1)); });
    Engines::EquippedChanged().Add([] {
        Apply(LivePlaySignal("engine_equipped", static_cast<std::int64_t>(Engines::Equipped().size())));
    });
    Medals::Drawn().Add([](bool free) {
        Apply(LivePlaySignal("medal_draw", 1, free ? "free" : "premium"),
              LivePlaySignal("medal_owned", static_cast<std::int64_t>(Medals::Owned().size())));
    });
    Skins::Purchased().Add([] { GuideQuest::ApplySkinPurchased(); });
}

void SubscribeProgress() {
    Upgrades::GoldUpgraded().Add([](UpgradeId id, int level) { GuideQuest::ApplyUpgrade(id, level); });
    Training::Completed().Add([] { Apply(LivePlaySignal("training", 1)); });
    // Other shop keys are ignored here; free medal draws are signalled from Medals::Drawn with the
    // target "free".
    ShopManager::FreeCountIncremented().Add([](const std::string& key, std::int32_t) {
        if (key == ShopManager::DailyFreeStarKey) GuideQuest::ApplyShopDailyRewardClaimed();
    });
}

void SubscribePlay() {
    GameplayEvents::EnemyDefeated().Add([] { Apply(LivePlaySignal("enemy_kill", 1)); });
    // Advancing from stage 4 to 5 sends stage_clear 4 and stage_reached 5.
    GameplayEvents::MainStageAdvanced().Add([](std::int32_t previous, std::int32_t current) {
        Apply(LivePlaySignal("stage_clear", previous), LivePlaySignal("stage_reached", current));
    });
    GameplayEvents::ContentEntered().Add(
        [](ContentType content) { Apply(LivePlaySignal("content_enter", 1, LowerName(content))); });
    GameplayEvents::ContentProgressed().Add(
        [](ContentType content) { Apply(LivePlaySignal("content_progress", 1, LowerName(content))); });
    // The amount is the level cleared, where the general clear event below sends a number of
    // clears.
    GameplayEvents::InvasionStageCleared().Add(
        [](std::int32_t level) { Apply(LivePlaySignal("content_clear", level, "invasion")); });
    GameplayEvents::ContentCleared().Add([](ContentType content, std::int32_t clears) {
        const std::string name = LowerName(content);
        Apply(LivePlaySignal("content_clear", clears, name), LivePlaySignal("content_progress", 1, name));
    });
}

}  // namespace

void GuideQuestProgressObserver::Initialize() {
    if (Initialized()) return;
    // Without this guard a second call would add every handler again and each event would count
    // twice. ResetStatics clears only the flag, so it relies on the models dropping their handlers
    // too.
    Initialized() = true;
    SubscribeInventories();
    SubscribeProgress();
    SubscribePlay();
}

void GuideQuestProgressObserver::ResetStatics() { Initialized() = false; }

ENGINE_REGISTER_STATICS(Game, &GuideQuestProgressObserver::ResetStatics);

}  // namespace quorbit

/*
 * Keeps the player's medals in the save document and runs the draws, grants and merges that change
 * them. Reads of the list go through Owned, which first migrates and cleans the save; the critical
 * sums are built from it and cached until marked stale. A draw rolls a grade, picks a row of that
 * grade, adds the medal through AddOwned and ends in Commit, which marks the sums stale, raises
 * Changed and saves. Code that changes medals or their cells has to finish with Commit, or
 * listeners and the saved file fall behind.
 */
#include "progression/Medals.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/rows/MedalRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/DrawConfigError.h"
#include "progression/GrowthDrawConfig.h"
#include "progression/InventoryLayout.h"
#include "progression/InventorySlotLayout.h"
#include "progression/InventoryStore.h"
#include "progression/ItemText.h"
#include "progression/NewEquipmentAcquisition.h"
#include "progression/SeasonPass.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

// The store is built once, but its callbacks ask ProcessPlayerData again at each use, so it does
// not hold on to one save document.
const InventoryStore<MedalInstance>& Store() {
    static const InventoryStore<MedalInstance> store(
        []() -> PlayerData::TextList& { return ProcessPlayerData().OwnedMedals; },
        []() -> PlayerData::Int& { return ProcessPlayerData().MedalNextId; }, &EncodeMedal, &TryDecodeMedal,
        [](const MedalInstance& medal) { return medal.Id; });
    return store;
}

// Starts dirty with no document, so the first read computes the sums.
struct CombatStats {
    const PlayerData* data = nullptr;  // the document the sums were taken from
    bool dirty = true;
    float critChance = 0;
    float critMultiplier = 0;
};

CombatStats& Stats() {
    static CombatStats stats;
    return stats;
}

PlayerData::IntMap& Cells() { return ProcessPlayerData().MedalInventorySlots; }
std::string IdText(std::int32_t id) { return std::to_string(id); }
const MedalRow* RowOf(const MedalInstance& medal) { return GameData::Get<MedalRow>(medal.Name); }

// The older save fields are copied over only where the new ones are still empty; they stay as they are.
void MigrateLegacySave() {
    PlayerData& data = ProcessPlayerData();
    // Each of the three fields is tested by itself, so a save that already has some of the new
    // fields still receives the others.
    if (data.OwnedMedals.Count() == 0) {
        for (const halvicorn::SaveText& text : data.OwnedCollections) data.OwnedMedals.Add(text);
    }
    if (data.MedalNextId.Value() == 0 && data.CollectionNextId.Value() > 0)
        data.MedalNextId.SetValue(data.CollectionNextId.Value());
    if (data.DiscoveredMedals.Count() == 0) {
        for (const auto& [name, value] : data.DiscoveredCollections) data.DiscoveredMedals.Set(name, value);
    }
}

// Without medal rows nothing can be told valid, so nothing is removed.
void RemoveInvalidOwnedEntries() {
    const DataTable<MedalRow>* table = GameData::Table<MedalRow>();
    if (!table || table->Count() == 0) return;
    PlayerData::TextList& owned = ProcessPlayerData().OwnedMedals;
    bool removed = false;
    // Walks from the back, because RemoveAt shifts only entries that were already visited.
    for (std::size_t index = owned.Count(); index-- > 0;) {
        const std::optional<MedalInstance> medal = TryDecodeMedal(owned[index].value_or(""));
        if (medal && RowOf(*medal)) continue;
        owned.RemoveAt(index);
        // Only an entry that decoded has an id under which its cell can be found.
        if (medal) Cells().Remove(IdText(medal->Id));
        removed = true;
    }
    // This runs on every Owned call, so it saves only after a removal. Changed is not raised,
    // since a mere read gets here and a listener that reads the medals would come straight back.
    if (!removed) return;
    Stats().dirty = true;
    halvicorn::Save::SaveAll();
}

// Every read of the owned or discovered medals sees the migrated, cleaned-up save.
void Migrate() {
    MigrateLegacySave();
    RemoveInvalidOwnedEntries();
}

const MedalRow* RandomRow(WeaponGrade grade) {
    const DataTable<MedalRow>* table = GameData::Table<MedalRow>();
    if (!table) return nullptr;
    std::vector<const MedalRow*> rows;
    for (const MedalRow& row : table->All())
        if (row.Grade == grade) rows.push_back(&row);
    // An empty list has no index to pick, so the caller gets null and decides how to fail.
    if (rows.empty()) return nullptr;
    return rows[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(rows.size())))];
}

// Throws when no grade or no row results. Callers roll before they count or spend anything, so an
// exception from here leaves the medals and the price untouched.
const MedalRow& RollRow(MedalDrawType type) {
    const int roll = engine::Random::Shared().Range(0, 100);
    const std::optional<WeaponGrade> grade = GrowthDrawConfig::Load()->Medal().GradeForRoll(type, roll);
    if (!grade) {
        throw DrawConfigError("Medal draw config " + EnumName(type) + " probabilities did not resolve roll " +
                              std::to_string(roll) + ".");
    }
    const MedalRow* row = RandomRow(*grade);
    if (!row) {
        throw DrawConfigError("Medal draw config " + EnumName(type) + " selected grade " + EnumName(*grade) +
                              ", but Medal data has no matching row.");
    }
    return *row;
}

// A first medal of its row is announced.
void AddOwned(const MedalInstance& medal) {
    PlayerData::IntMap& discovered = ProcessPlayerData().DiscoveredMedals;
    // Must be read before Set below records the name; afterwards each medal would look already
    // discovered.
    const bool isNew = !discovered.ContainsKey(medal.Name);
    Store().Add(medal);
    discovered.Set(medal.Name, 1);
    if (isNew) NewEquipmentAcquisition::PublishMedal(medal);
}

// The event comes before the save, so whatever a listener changes in the save document can go into
// the same save.
void Commit() {
    Medals::NotifyChanged();
    halvicorn::Save::SaveAll();
}

// False, with nothing changed, only when the ids are used up.
bool AddDrawn(const MedalRow& row) {
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    AddOwned({*id, row.Name});
    Commit();
    return true;
}

// May be null, so callers test it before use.
ShopManager* Shop() { return ServiceRootShop::Current(); }

}  // namespace

std::vector<MedalInstance> Medals::Owned() {
    Migrate();
    return Store().Owned();
}

std::vector<MedalInstance> Medals::InventorySlots(int count) {
    // MaxOwned throws on a broken configuration, which happens here before any cell is laid out.
    const InventoryLayoutRules rules{
        .FullWidth = MaxOwned(), .RemoveOverflow = false, .Tag = "Medals", .Noun = "medal"};
    return LayOutInventory(Store(), Owned(), Cells(), nullptr, count, rules);
}

int Medals::InventorySlotOf(std::int32_t id) { return SavedCell(Cells(), id); }

int Medals::MaxOwned() { return GrowthDrawConfig::Load()->Medal().MaxOwned(); }
int Medals::DrawCost() { return GrowthDrawConfig::Load()->Medal().StarCost(); }
int Medals::DailyFreeDrawLimit() { return GrowthDrawConfig::Load()->Medal().DailyFreeDrawLimit(); }

// Uses at least rather than equal, so an inventory above a lowered capacity still counts as full.
bool Medals::IsFull() { return static_cast<int>(Owned().size()) >= MaxOwned(); }

// A merge turns two medals into one and so frees a place in a full inventory. Grades D, ZZZ, D
// return true at the third medal, which finds D already seen; ZZZ is skipped because Merge refuses
// it.
bool Medals::CanEventuallyDraw() {
    if (!IsFull()) return true;
    std::vector<WeaponGrade> seen;
    for (const MedalInstance& medal : Owned()) {
        const MedalRow* row = RowOf(medal);
        if (!row || row->Grade >= WeaponGrade::ZZZ) continue;
        if (std::find(seen.begin(), seen.end(), row->Grade) != seen.end()) return true;
        seen.push_back(row->Grade);
    }
    return false;
}

bool Medals::HasFreeDraw() {
    ShopManager* shop = Shop();
    return shop && shop->HasFreeRemaining(FreeDrawKey, DailyFreeDrawLimit());
}

int Medals::FreeDrawsUsedToday() {
    ShopManager* shop = Shop();
    // Reporting the limit as used when there is no shop makes FreeDrawsRemaining come out as 0.
    return shop ? shop->GetFreeCountToday(FreeDrawKey) : DailyFreeDrawLimit();
}

int Medals::FreeDrawsRemaining() {
    const int limit = DailyFreeDrawLimit();
    // A limit lowered during the day can leave more draws used than allowed: limit 3 with 5 used
    // gives -2, shown as 0. The limit is at least 1 here, since its getter throws otherwise, so
    // the clamp bounds are in order.
    return std::clamp(limit - FreeDrawsUsedToday(), 0, limit);
}

bool Medals::CanDrawWithStars() { return !IsFull() && Stars::Amount() >= DrawCost(); }

bool Medals::HasOwnedAtLeast(WeaponGrade grade) {
    for (const MedalInstance& medal : Owned()) {
        const MedalRow* row = RowOf(medal);
        if (row && row->Grade >= grade) return true;
    }
    return false;
}

bool Medals::IsDiscovered(std::string_view name) {
    Migrate();
    // Merging removes medals but not their discovered names, so a name stays known after its last
    // medal is gone.
    return ProcessPlayerData().DiscoveredMedals.ContainsKey(std::string(name));
}

float Medals::CritChance() {
    CombatStats& stats = Stats();
    const PlayerData* data = &ProcessPlayerData();
    // The sums belong to one document, so a different address makes them stale even when nobody
    // called NotifyChanged.
    if (stats.data != data) {
        stats.data = data;
        stats.dirty = true;
    }
    if (stats.dirty) {
        float chance = 0;
        float multiplier = 0;
        for (const MedalInstance& medal : Owned()) {
            if (const MedalRow* row = RowOf(medal)) {
                chance += row->CritChance;
                multiplier += row->CritMultiplier;
            }
        }
        // The limit applies to the total, not to each medal: chances of 60 and 55 add up to 115
        // and are returned as 100. The multiplier below has a floor but no upper limit.
        stats.critChance = std::clamp(chance, 0.0f, 100.0f);
        stats.critMultiplier = std::max(multiplier, 0.0f);
        // Cleared last, because Owned may set it again while cleaning the save; the sums just
        // taken already come from the cleaned list.
        stats.dirty = false;
    }
    return stats.critChance;
}

float Medals::CritMultiplier() {
    // Called only to refresh both sums if they are stale; its own result is not needed.
    CritChance();
    return Stats().critMultiplier;
}

bool Medals::DrawFree() {
    if (IsFull() || !HasFreeDraw()) return false;
    const MedalRow& row = RollRow(MedalDrawType::Free);
    // Tested before the daily count goes up, so a draw that stops here does not use up a free
    // draw.
    if (!Store().CheckIdLeft()) return false;
    // HasFreeDraw returned true above, which it does only with a shop, so the pointer is not null.
    Shop()->IncrementFreeCountToday(FreeDrawKey);
    AddDrawn(row);
    SeasonPass::ReportDraw(1);
    // Raised after AddDrawn has committed, so listeners find the new medal in the inventory.
    Drawn().Raise(true);
    return true;
}

bool Medals::DrawWithStars() {
    if (IsFull()) return false;
    const MedalRow& row = RollRow(MedalDrawType::Premium);
    const int cost = DrawCost();
    // The order matters: the id check comes before the payment, and the medal is added only once
    // the stars are spent.
    if (!Store().CheckIdLeft() || !Stars::TrySpend(cost) || !AddDrawn(row)) return false;
    SeasonPass::ReportDraw(1);
    Drawn().Raise(false);
    // The balance is read after the spending, so it is what the player has left.
    AnalyticsEvents::CurrencySpend("star", "medal_draw", cost, Stars::Amount());
    return true;
}

bool Medals::GrantPremiumDrawn() {
    if (!GrantDrawn()) return false;
    SeasonPass::ReportDraw(1);
    Drawn().Raise(false);
    return true;
}

// The capacity test comes first, so a full inventory returns false without a roll.
bool Medals::GrantDrawn() { return !IsFull() && AddDrawn(RollRow(MedalDrawType::Premium)); }

bool Medals::Grant(std::string_view name) {
    if (name.empty() || IsFull()) return false;
    const MedalRow* row = GameData::Get<MedalRow>(name);
    return row && AddDrawn(*row);
}

// Everything that can refuse the merge, including the result row and the new id, is settled before
// the first source is removed, so a false return leaves both medals in place. Capacity is not
// tested, because two medals leave and one arrives.
bool Medals::Merge(std::int32_t idA, std::int32_t idB, int resultSlot) {
    // One medal given twice would otherwise pass the grade test against itself.
    if (idA == idB) return false;
    const std::optional<MedalInstance> a = Store().TryFind(idA);
    const std::optional<MedalInstance> b = Store().TryFind(idB);
    const MedalRow* rowA = a ? RowOf(*a) : nullptr;
    const MedalRow* rowB = b ? RowOf(*b) : nullptr;
    if (!rowA || !rowB || rowA->Grade != rowB->Grade || rowA->Grade >= WeaponGrade::ZZZ) return false;
    // The next grade is the enum number plus 1, which relies on WeaponGrade being numbered without
    // gaps from lowest to highest.
    const MedalRow* result = RandomRow(static_cast<WeaponGrade>(static_cast<int>(rowA->Grade) + 1));
    if (!result) return false;
    const int cell = InventorySlotLayout::Clamp(resultSlot, MaxOwned());
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    for (std::int32_t source : {idA, idB}) {
        Store().Remove(source);
        Cells().Remove(IdText(source));
    }
    // AddDrawn would commit at once; adding the medal directly lets its cell be set first, so
    // listeners and the save see both together.
    AddOwned({*id, result->Name});
    Cells().Set(IdText(*id), cell);
    Commit();
    return true;
}

bool Medals::Merge(std::int32_t idA, std::int32_t idB) { return Merge(idA, idB, FirstAvailableSlotNear(idA, idB)); }

int Medals::FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB) {
    return InventorySlotLayout::PreferredMergeSlot(InventorySlotOf(idA), InventorySlotOf(idB), MaxOwned());
}

bool Medals::MoveToInventoryIndex(std::int32_t id, int index) {
    if (!Store().TryFind(id)) return false;
    Cells().Set(IdText(id), InventorySlotLayout::Clamp(index, MaxOwned()));
    Commit();
    return true;
}

bool Medals::SwapInventory(std::int32_t idA, std::int32_t idB) {
    // Both cells are read before either is written: 2 and 5 become 5 and 2, while writing in
    // between would lose one. A negative cell means none is saved, and then nothing is swapped.
    const int cellA = InventorySlotOf(idA);
    const int cellB = InventorySlotOf(idB);
    if (!Store().TryFind(idA) || !Store().TryFind(idB) || cellA < 0 || cellB < 0) return false;
    Cells().Set(IdText(idA), cellB);
    Cells().Set(IdText(idB), cellA);
    Commit();
    return true;
}

void Medals::NotifyChanged() {
    // Marked before the event, so a listener that reads CritChance gets new sums.
    Stats().dirty = true;
    Changed().Raise();
}

engine::Event<>& Medals::Changed() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<bool>& Medals::Drawn() {
    static engine::Event<bool> drawn;
    return drawn;
}

void Medals::ResetStatics() {
    // The fresh value has no document and is dirty, so no old sum survives a reset.
    Stats() = CombatStats{};
    Changed().Clear();
    Drawn().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Medals::ResetStatics);

}  // namespace quorbit

/*
 * Runs the player's engine collection as edits to saved data: encoded engines, equipped ids,
 * inventory cells by id and discovered keys. Methods that change it first settle whatever can
 * refuse, then edit, and then call Commit, which tells listeners and saves. Paid draws pass
 * through PaidDraw into GrantDrawn, and both draws and merges add their engine through AddOwned.
 * Equipping drops an engine's saved cell and unequipping gives it one again, so the list and the
 * cell map must be changed together. Types, the merge ceiling and bonus values come from the
 * Engine lookups.
 */
#include "progression/Engines.h"

#include <functional>
#include <string>

#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/Engine.h"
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

// The store is given functions instead of references, so the save data is looked up when they are
// called and not fixed when this static is made.
const InventoryStore<EngineInstance>& Store() {
    static const InventoryStore<EngineInstance> store(
        []() -> PlayerData::TextList& { return ProcessPlayerData().OwnedEngines; },
        []() -> PlayerData::Int& { return ProcessPlayerData().EngineNextId; }, &Engines::Encode, &Engines::TryDecode,
        [](const EngineInstance& engine) { return engine.Id; });
    return store;
}

PlayerData::TextList& EquippedIds() { return ProcessPlayerData().EquippedEngines; }
PlayerData::IntMap& Cells() { return ProcessPlayerData().EngineInventorySlots; }
std::string IdText(std::int32_t id) { return std::to_string(id); }

bool IsOwned(std::int32_t id) { return Store().TryFind(id).has_value(); }

int FirstEmptyCell() {
    // This is a full-width layout, so even a plain question such as HasInventorySpace can repair
    // saved cells or delete engines that don't fit.
    const std::vector<EngineInstance> cells = Engines::InventorySlots(Engines::MaxInventorySlots);
    return InventorySlotLayout::FirstEmpty<EngineInstance>(cells, [](const EngineInstance& e) { return e.Id; });
}

void Commit() {
    // Handlers run before the save: they see the finished edit, but can't count on it being stored
    // yet.
    Engines::Changed().Raise();
    halvicorn::Save::SaveAll();
}

// A first engine of its grade and type is announced.
void AddOwned(const EngineInstance& engine) {
    // Whether the key is new has to be read before Set records it below, or no engine would ever
    // be announced.
    const std::string key = Engines::Key(engine.Grade, engine.Type);
    const bool isNew = !ProcessPlayerData().DiscoveredEngines.ContainsKey(key);
    Store().Add(engine);
    ProcessPlayerData().DiscoveredEngines.Set(key, 1);
    if (isNew) NewEquipmentAcquisition::PublishEngine(engine);
}

// The price, the space and an id are settled before anything is spent, so a draw that fails costs nothing.
bool PaidDraw(const std::function<bool(int)>& spend, int cost, const char* currency,
              const std::function<std::int32_t()>& balance) {
    // The chain stops at the first refusal, so spend must stay behind the space and id checks.
    // GrantDrawn then looks up the cell and the id again for its own use.
    if (!Engines::HasInventorySpace() || !Store().CheckIdLeft() || !spend(cost) || !Engines::GrantDrawn()) return false;
    SeasonPass::ReportDraw(1);
    // The balance is read after spending, so the event carries what is left, not what the player
    // had before.
    AnalyticsEvents::CurrencySpend(currency, "engine_draw", cost, balance());
    return true;
}

}  // namespace

std::string Engines::Encode(const EngineInstance& engine) {
    return FormatItemNumbers(
        {engine.Id, static_cast<std::int32_t>(engine.Grade), static_cast<std::int32_t>(engine.Type)});
}

std::optional<EngineInstance> Engines::TryDecode(std::string_view text) {
    const std::optional<ItemNumbers> numbers = TryParseItemNumbers(text);
    if (!numbers) return std::nullopt;
    const auto grade = static_cast<WeaponGrade>(numbers->Grade);
    auto type = static_cast<EngineType>(numbers->Type);
    // The membership test comes first, so HasData is asked only about real types. Without a table
    // HasData is false, and the type then follows from the grade alone. Only the decoded value
    // changes here, not the stored text.
    if (!IsEnumMember<EngineType>(numbers->Type) || !Engine::HasData(grade, type))
        type = Engine::DefaultTypeForGrade(grade);
    return EngineInstance{numbers->Id, grade, type};
}

std::vector<EngineInstance> Engines::Owned() { return Store().Owned(); }

std::vector<EngineInstance> Engines::Equipped() { return Store().Listed(EquippedIds()); }

bool Engines::IsEquipped(std::int32_t id) { return EquippedIds().Contains(IdText(id)); }

int Engines::InventorySlotOf(std::int32_t id) { return SavedCell(Cells(), id); }

std::string Engines::Key(WeaponGrade grade, EngineType type) {
    return GradeTypeKey(static_cast<std::int32_t>(grade), static_cast<std::int32_t>(type));
}

bool Engines::IsDiscovered(WeaponGrade grade, EngineType type) {
    return ProcessPlayerData().DiscoveredEngines.ContainsKey(Key(grade, type));
}

bool Engines::HasOwnedAtLeast(WeaponGrade grade) {
    for (const EngineInstance& engine : Owned())
        if (engine.Grade >= grade) return true;
    return false;
}

std::vector<EngineInstance> Engines::InventorySlots(int count) {
    static constexpr InventoryLayoutRules Rules{
        .FullWidth = MaxInventorySlots, .RemoveOverflow = true, .Tag = "Engines", .Noun = "engine"};
    return LayOutInventory(Store(), Owned(), Cells(), &EquippedIds(), count, Rules);
}

bool Engines::HasInventorySpace() { return FirstEmptyCell() >= 0; }

bool Engines::CanEventuallyUpgrade() {
    // A free cell is enough, since a later draw can still bring a matching engine. With a full
    // inventory only a merge already possible counts.
    if (HasInventorySpace()) return true;
    const WeaponGrade ceiling = Engine::MaxGrade();
    std::vector<WeaponGrade> seen;
    for (const EngineInstance& engine : Owned()) {
        // Merge refuses equipped engines and those at the ceiling, so they can't form a pair here
        // either.
        if (IsEquipped(engine.Id) || engine.Grade >= ceiling) continue;
        // One earlier engine of the same grade completes a pair: with grades D, C, D the third
        // engine finds the first one's D and the answer is true.
        for (WeaponGrade grade : seen)
            if (grade == engine.Grade) return true;
        seen.push_back(engine.Grade);
    }
    return false;
}

float Engines::GoldMultiplierBonus() {
    float sum = 0;
    for (const EngineInstance& engine : Equipped()) sum += Engine::GoldMultiplierOf(engine.Grade, engine.Type);
    return sum;
}

float Engines::MoveSpeedBonus() {
    float sum = 0;
    for (const EngineInstance& engine : Equipped()) sum += Engine::MoveSpeedOf(engine.Grade, engine.Type);
    return sum;
}

// Percentages are added before the conversion, not multiplied together: engines of 20 and 5
// percent give 1.25, not 1.26.
float Engines::GoldMultiplier() { return 1 + 0.01f * GoldMultiplierBonus(); }
float Engines::MoveSpeedMultiplier() { return 1 + 0.01f * MoveSpeedBonus(); }

int Engines::StarDrawCost() { return GrowthDrawConfig::Load()->Engine().StarCost(); }
int Engines::EngineCoinDrawCost() { return GrowthDrawConfig::Load()->Engine().EngineCoinCost(); }

bool Engines::GrantDrawn() {
    // The cell is chosen before the engine is added; a layout run afterwards would already have
    // the new engine to place.
    const int cell = FirstEmptyCell();
    if (cell < 0) return false;
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    AddOwned({*id, WeaponGrade::D, Engine::RandomTypeForGrade(WeaponGrade::D)});
    Cells().Set(IdText(*id), cell);
    Commit();
    return true;
}

bool Engines::DrawWithEngineCoins() {
    // The price is read while the arguments are prepared, so a broken configuration throws before
    // anything is checked or spent.
    return PaidDraw(&EngineCoins::TrySpend, EngineCoinDrawCost(), "nut", &EngineCoins::Amount);
}

bool Engines::DrawWithStars() { return PaidDraw(&Stars::TrySpend, StarDrawCost(), "star", &Stars::Amount); }

bool Engines::Merge(std::int32_t idA, std::int32_t idB, int resultSlot) {
    // Equal ids are refused, or one engine could be merged with itself.
    if (idA == idB || IsEquipped(idA) || IsEquipped(idB)) return false;
    const std::optional<EngineInstance> a = Store().TryFind(idA);
    const std::optional<EngineInstance> b = Store().TryFind(idB);
    if (!a || !b || a->Grade != b->Grade || a->Grade >= Engine::MaxGrade()) return false;
    const auto grade = static_cast<WeaponGrade>(static_cast<int>(a->Grade) + 1);
    // The new id is secured before the sources are removed, so running out of ids leaves both
    // engines in place.
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    const EngineType type = Engine::RandomTypeForGrade(grade);
    for (std::int32_t source : {idA, idB}) {
        Store().Remove(source);
        // The sources' cells are released along with them, so the result can take one of these
        // cells.
        Cells().Remove(IdText(source));
    }
    AddOwned({*id, grade, type});
    Cells().Set(IdText(*id), InventorySlotLayout::Clamp(resultSlot, MaxInventorySlots));
    Commit();
    Upgraded().Raise();
    return true;
}

bool Engines::Merge(std::int32_t idA, std::int32_t idB) { return Merge(idA, idB, FirstAvailableSlotNear(idA, idB)); }

int Engines::FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB) {
    // With the first engine in cell 3 and the second in 7 the result goes to 3; if the first has
    // no saved cell, it goes to 7.
    return InventorySlotLayout::PreferredMergeSlot(InventorySlotOf(idA), InventorySlotOf(idB), MaxInventorySlots);
}

bool Engines::MoveToInventoryIndex(std::int32_t id, int index) {
    if (IsEquipped(id) || !IsOwned(id)) return false;
    Cells().Set(IdText(id), InventorySlotLayout::Clamp(index, MaxInventorySlots));
    Commit();
    return true;
}

bool Engines::SwapInventory(std::int32_t idA, std::int32_t idB) {
    if (IsEquipped(idA) || IsEquipped(idB) || !IsOwned(idA) || !IsOwned(idB)) return false;
    // Both cells are read before either is written, otherwise the two engines would end up sharing
    // one.
    const int cellA = InventorySlotOf(idA);
    const int cellB = InventorySlotOf(idB);
    Cells().Set(IdText(idA), cellB);
    Cells().Set(IdText(idB), cellA);
    Commit();
    return true;
}

bool Engines::EquipAtSlot(std::int32_t id, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= MaxEquipped || !IsOwned(id)) return false;
    // Read now because the engine's cell entry is removed below, and the replaced engine may need
    // that cell.
    const int formerCell = InventorySlotOf(id);
    // This path raises Changed through MoveEquippedToSlot but not EquippedChanged.
    if (IsEquipped(id)) return MoveEquippedToSlot(id, slotIndex);
    PlayerData::TextList& equipped = EquippedIds();
    const std::string text = IdText(id);
    // The list has no gaps, so an index past its end appends: with one engine equipped, slot 2
    // puts the new one at index 1.
    if (static_cast<std::size_t>(slotIndex) < equipped.Count()) {
        // Copied before Set overwrites the entry, because the replaced id still needs a cell.
        const std::string replaced = equipped[static_cast<std::size_t>(slotIndex)].value_or("");
        equipped.Set(static_cast<std::size_t>(slotIndex), text);
        Cells().Remove(text);
        // An engine that came from cell 4 leaves it to the replaced one. A former cell of -1 means
        // there is none to hand over, so a free one is searched for.
        if (formerCell >= 0) {
            Cells().Set(replaced, InventorySlotLayout::Clamp(formerCell, MaxInventorySlots));
        } else if (const int cell = FirstEmptyCell(); cell >= 0) {
            Cells().Set(replaced, cell);
        } else {
            engine::Log::Warning("[Engines] Replaced equipped engine id=" + replaced +
                                 ", but no inventory slot was available.");
        }
    } else {
        if (equipped.Count() >= static_cast<std::size_t>(MaxEquipped)) return false;
        equipped.Add(text);
        Cells().Remove(text);
    }
    Commit();
    EquippedChanged().Raise();
    return true;
}

bool Engines::MoveEquippedToSlot(std::int32_t id, int slotIndex) {
    PlayerData::TextList& equipped = EquippedIds();
    const std::string text = IdText(id);
    const std::optional<std::size_t> position = equipped.IndexOf(text);
    // The index is checked against the length before removal, so the insertion below can reach the
    // end at most.
    if (!position || slotIndex < 0 || static_cast<std::size_t>(slotIndex) == *position ||
        static_cast<std::size_t>(slotIndex) >= equipped.Count()) {
        return false;
    }
    // Removing first makes slotIndex the final position: in the list 5, 8, 9, moving 5 to index 2
    // leaves 8, 9 and then gives 8, 9, 5.
    equipped.RemoveAt(*position);
    equipped.Insert(static_cast<std::size_t>(slotIndex), text);
    // Only Changed is raised, as in Unequip, so a listener that follows every slot change can't
    // rely on EquippedChanged alone.
    Commit();
    return true;
}

bool Engines::Unequip(std::int32_t id) {
    if (!IsOwned(id)) return false;
    // The cell is found while the engine is still equipped, so a full inventory refuses before the
    // list is touched.
    const int cell = FirstEmptyCell();
    if (cell < 0) return false;
    PlayerData::TextList& equipped = EquippedIds();
    const std::string text = IdText(id);
    for (std::size_t index = equipped.Count(); index-- > 0;) {
        if (equipped[index] != text) continue;
        equipped.RemoveAt(index);
        Cells().Set(text, cell);
        Commit();
        return true;
    }
    return false;
}

engine::Event<>& Engines::Changed() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<>& Engines::Upgraded() {
    static engine::Event<> upgraded;
    return upgraded;
}

engine::Event<>& Engines::EquippedChanged() {
    static engine::Event<> equippedChanged;
    return equippedChanged;
}

void Engines::ResetStatics() {
    // Only the subscribers are dropped; the engines live in the player data and are not affected.
    Changed().Clear();
    Upgraded().Clear();
    EquippedChanged().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Engines::ResetStatics);

}  // namespace quorbit

/*
 * Keeps the player's skins as names in the player document and looks their rows up in the Skin
 * table when figures or visuals are needed. Queries read the document afresh, so nothing here is
 * cached. The changing methods check first, then write the document, and end in Commit, which
 * tells listeners and saves.
 */
#include "progression/Skins.h"

#include <string>

#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

std::string TextOf(const halvicorn::SaveText& text) { return text.value_or(std::string()); }

// For names taken from the save, where a missing row is a data error; Purchase looks its name up
// without this, since an unknown name there is only a refusal.
const SkinRow& RequireRow(const std::string& name) {
    const SkinRow* row = GameData::Get<SkinRow>(name);
    if (!row) throw GameDataError("Missing required Skin row '" + name + "'.");
    return *row;
}

// The member pointer picks the column, so one loop serves the three bonuses. Owned skins with
// Damage 5 and 10 sum to 15, which DamageMultiplier turns into 1.15. With no skins the sum is 0
// and the multiplier 1.
float SumOwned(float SkinRow::*field) {
    float sum = 0;
    for (const halvicorn::SaveText& name : ProcessPlayerData().OwnedSkins) sum += RequireRow(TextOf(name)).*field;
    return sum;
}

// Listeners run before the save, so what they write to the documents in response is saved along
// with the change.
void Commit() {
    Skins::Changed().Raise();
    halvicorn::Save::SaveAll();
}

}  // namespace

std::string Skins::Equipped() { return TextOf(ProcessPlayerData().EquippedSkin.Value()); }

bool Skins::IsOwned(std::string_view name) {
    return ProcessPlayerData().OwnedSkins.Contains(halvicorn::SaveText(std::string(name)));
}

bool Skins::IsEquipped(std::string_view name) { return Equipped() == name; }

int Skins::PurchasedCount() {
    const DataTable<SkinRow>* table = GameData::Table<SkinRow>();
    if (!table) return 0;
    int count = 0;
    for (const SkinRow& row : table->All())
        if (row.Cost > 0 && IsOwned(row.Name)) ++count;
    return count;
}

bool Skins::OwnsAllPurchasable() {
    const DataTable<SkinRow>* table = GameData::Table<SkinRow>();
    if (!table) return false;
    // Without this flag a table holding only free rows would count as fully bought.
    bool anyForSale = false;
    for (const SkinRow& row : table->All()) {
        if (row.Cost <= 0) continue;
        if (!IsOwned(row.Name)) return false;
        anyForSale = true;
    }
    return anyForSale;
}

const SkinRow* Skins::DefaultRow() {
    const DataTable<SkinRow>* table = GameData::Table<SkinRow>();
    return table && table->Count() > 0 ? &table->All().front() : nullptr;
}

const SkinRow* Skins::DefaultVisualRow() {
    const DataTable<SkinRow>* table = GameData::Table<SkinRow>();
    if (!table) return nullptr;
    for (const SkinRow& row : table->All())
        if (row.HasVisual()) return &row;
    return nullptr;
}

// A worn skin without a visual still counts as worn; only the row used for drawing is replaced.
// The worn name is looked up first, so a missing row throws even when another visual could be
// shown.
const SkinRow* Skins::EquippedRow() {
    const std::string name = Equipped();
    const SkinRow* equipped = name.empty() ? nullptr : &RequireRow(name);
    if (equipped && equipped->HasVisual()) return equipped;
    if (const SkinRow* visual = DefaultVisualRow()) return visual;
    return equipped ? equipped : DefaultRow();
}

float Skins::DamageBonus() { return SumOwned(&SkinRow::Damage); }
float Skins::CoolDownBonus() { return SumOwned(&SkinRow::CoolDown); }
float Skins::GoldMultiplierBonus() { return SumOwned(&SkinRow::GoldMultiplier); }
float Skins::DamageMultiplier() { return 1 + 0.01f * DamageBonus(); }
float Skins::AttackSpeedMultiplier() { return 1 + 0.01f * CoolDownBonus(); }
float Skins::GoldMultiplier() { return 1 + 0.01f * GoldMultiplierBonus(); }

// Can be called again: an owned first skin is not added twice and a worn skin is left on, though
// Changed and the save still follow.
void Skins::GrantDefault() {
    const SkinRow* first = DefaultRow();
    if (!first) throw GameDataError("Missing required Skin table rows.");
    PlayerData& data = ProcessPlayerData();
    if (!IsOwned(first->Name)) data.OwnedSkins.Add(first->Name);
    if (Equipped().empty()) data.EquippedSkin.SetValue(first->Name);
    Commit();
}

bool Skins::Purchase(std::string_view name) {
    const SkinRow* row = GameData::Get<SkinRow>(name);
    if (!row || IsOwned(name)) return false;
    // The last check that can refuse, placed after the others so that no stars are spent on an
    // unknown or already owned skin.
    if (!Stars::TrySpend(row->Cost)) return false;
    PlayerData& data = ProcessPlayerData();
    data.OwnedSkins.Add(row->Name);
    // Reported after the spend, so the amount passed last is the balance that remains.
    AnalyticsEvents::CurrencySpend("star", "skin_purchase", row->Cost, Stars::Amount());
    if (Equipped().empty()) data.EquippedSkin.SetValue(row->Name);
    // Ownership and the worn skin are already written here, so listeners of either event see the
    // finished purchase.
    Purchased().Raise();
    Commit();
    return true;
}

bool Skins::Equip(std::string_view name) {
    if (!IsOwned(name)) return false;
    // Ownership was checked above, which keeps names the player does not own out of the field.
    ProcessPlayerData().EquippedSkin.SetValue(std::string(name));
    Commit();
    return true;
}

engine::Event<>& Skins::Changed() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<>& Skins::Purchased() {
    static engine::Event<> purchased;
    return purchased;
}

void Skins::ResetStatics() {
    Changed().Clear();
    Purchased().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Skins::ResetStatics);

}  // namespace quorbit

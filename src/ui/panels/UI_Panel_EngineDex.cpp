/*
 * Supplies the engine dex with its entries, one per row of the engine table, or one per known
 * engine type when that table is missing or empty.
 */
#include "ui/panels/UI_Panel_EngineDex.h"

#include <string>

#include "core/data/GameData.h"
#include "core/data/rows/EngineRow.h"
#include "engine/scene/ComponentRegistry.h"
#include "progression/Engine.h"
#include "progression/Engines.h"
#include "progression/Weapon.h"

namespace quorbit {
namespace {

DexEntry EngineEntry(std::string id, WeaponGrade grade, EngineType type) {
    // Discovery is asked for grade and type together, so one type can be found in one grade and
    // still unknown in another.
    return DexEntry::GradeCell(std::move(id), grade, Engines::IsDiscovered(grade, type), Engine::Name(type),
                               UI_Panel_EngineDex::LabelFontSize, nullptr, Engine::SpriteOf(type), nullptr, false);
}

}  // namespace

std::vector<DexEntry> UI_Panel_EngineDex::BuildEntries() {
    std::vector<DexEntry> entries;
    const DataTable<EngineRow>* table = GameData::Table<EngineRow>();
    if (table && table->Count() > 0) {
        for (const EngineRow& row : table->All())
            entries.push_back(EngineEntry(row.Name, row.Grade, Engine::TypeOf(row)));
        return entries;
    }
    for (std::size_t index = 0; index < Engine::Types.size(); ++index) {
        // Pairs types with grades by position, and types beyond the last grade get D. With 5
        // grades, index 4 would take the fifth grade and index 5 would take D.
        const WeaponGrade grade = index < Weapon::Grades.size() ? Weapon::Grades[index] : WeaponGrade::D;
        entries.push_back(EngineEntry("Engine_" + std::to_string(index + 1), grade, Engine::Types[index]));
    }
    return entries;
}

ENGINE_REGISTER_COMPONENT(UI_Panel_EngineDex, "UI_Panel_EngineDex");

}  // namespace quorbit

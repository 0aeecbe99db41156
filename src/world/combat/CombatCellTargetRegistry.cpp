/*
 * Keeps a process-wide map from formation cell to target and answers neighbour and aiming
 * questions relative to a given target. Register fills the map, and TryTargetAt reads it by
 * shifting the reference's cell. The aim, beam and radius queries first require a valid centre
 * cell, then leave the measurements to FormationCellGeometry. The map holds plain pointers, so it
 * must be cleared before its targets are destroyed.
 */
#include "world/combat/CombatCellTargetRegistry.h"

#include <unordered_map>

#include "engine/core/Statics.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

// The grid's size is not part of the key, so group, column and row alone must identify a cell.
struct CellKey {
    int group, column, row;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
    std::size_t operator()(const CellKey& key) const {
        // Widening to long long before multiplying keeps large coordinates from overflowing int.
        // Keys that still collide are told apart by CellKey's equality.
        return std::hash<long long>()((static_cast<long long>(key.group) * 73856093LL) ^
                                      (static_cast<long long>(key.column) * 19349663LL) ^
                                      (static_cast<long long>(key.row) * 83492791LL));
    }
};

using TargetMap = std::unordered_map<CellKey, TargetModel*, CellKeyHash>;

TargetMap MakeTargets() {
    TargetMap targets;
    targets.reserve(128);
    return targets;
}

// Built on the first call, so use during static initialisation does not depend on the order of
// source files.
TargetMap& Targets() {
    static TargetMap targets = MakeTargets();
    return targets;
}

bool HasCell(const TargetModel* target) { return target != nullptr && target->CombatCell().IsValid(); }

ENGINE_REGISTER_STATICS(Game, &CombatCellTargetRegistry::ResetRuntime);

}  // namespace

void CombatCellTargetRegistry::Register(TargetModel* target) {
    if (!HasCell(target)) return;
    const CombatCellAddress& cell = target->CombatCell();
    // Assignment, not insert, lets a later target replace the earlier one. The key is a copy, so a
    // target whose cell changes stays under its old cell until it is registered again or the map
    // is cleared.
    Targets()[{cell.Group, cell.Column, cell.Row}] = target;
}

void CombatCellTargetRegistry::Clear() { Targets().clear(); }

void CombatCellTargetRegistry::ResetRuntime() { Clear(); }

bool CombatCellTargetRegistry::TryTargetAt(const TargetModel* reference, int columnOffset, int rowOffset,
                                           TargetModel*& target) {
    target = nullptr;
    if (!HasCell(reference)) return false;
    const CombatCellAddress& cell = reference->CombatCell();
    // Offsets need no bounds check: a position beyond the grid's edge is simply not found.
    const auto found = Targets().find({cell.Group, cell.Column + columnOffset, cell.Row + rowOffset});
    if (found == Targets().end()) return false;
    target = found->second;
    return !target->IsBroken();
}

bool CombatCellTargetRegistry::TrySpreadAim(const TargetModel* center, engine::Vector3 origin, engine::Vector3 forward,
                                            int pelletIndex, TargetModel*& target, engine::Vector3& aim) {
    target = nullptr;
    // Set before the early exits, so a caller that gets false for lack of a centre cell still has
    // a starting aim.
    aim = center != nullptr ? center->AimPosition() : origin;
    const int offset = pelletIndex == 0 ? 0 : (pelletIndex == 1 ? -1 : 1);
    if (!HasCell(center)) return false;
    if (!FormationCellGeometry::TryResolveSpreadFan(origin, forward, offset, aim)) return false;
    // The result is ignored on purpose: true reports a resolved aim, and the column may be empty
    // or its target broken.
    TryTargetAt(center, offset, 0, target);
    return true;
}

bool CombatCellTargetRegistry::TryThreeColumnGeometry(const TargetModel* center, float& halfWidth, float& fullWidth) {
    halfWidth = 0;
    fullWidth = 0;
    if (!HasCell(center)) return false;
    return FormationCellGeometry::TryResolveThreeColumns(center->AimPosition().x, halfWidth, fullWidth);
}

bool CombatCellTargetRegistry::TryAreaVisualRadius(const TargetModel* center, WeaponType type, float& radius) {
    radius = 0;
    if (!HasCell(center)) return false;
    return FormationCellGeometry::TryResolveAreaEffectRadius(type, radius);
}

}  // namespace quorbit

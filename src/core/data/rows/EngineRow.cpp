/*
 * Maps five columns onto an engine row and uses its Name, unchanged, as the id, so two engines
 * with one name share an id.
 */
#include "core/data/rows/EngineRow.h"

namespace quorbit {

std::string EngineRow::Id() const { return Name; }

std::span<const Column<EngineRow>> EngineRow::Schema() {
    static constexpr Column<EngineRow> columns[] = {
        {"Name", &EngineRow::Name},           {"Localize", &EngineRow::Localize},
        {"Grade", &EngineRow::Grade},         {"GoldMultiplier", &EngineRow::GoldMultiplier},
        {"MoveSpeed", &EngineRow::MoveSpeed},
    };
    return columns;
}

}  // namespace quorbit

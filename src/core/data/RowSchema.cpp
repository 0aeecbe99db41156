/*
 * Words the warning that ReadCell logs for a non-finite number; it only reports, and the column's
 * reader still parses the cell afterwards.
 */
#include "core/data/RowSchema.h"

#include <string>

#include "engine/core/Log.h"

namespace quorbit {

void LogRefusedCell(const RowSite& site, std::string_view column, std::string_view text) {
    engine::Log::Warning("[GameData] Refused non-finite number '" + std::string(text) + "' in table '" +
                         std::string(site.table) + "', " + std::string(site.unit) + " " + std::to_string(site.number) +
                         ", column '" + std::string(column) + "'.");
}

}  // namespace quorbit

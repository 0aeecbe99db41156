/*
 * Words the warning that RequireRanges logs just before it throws, so that the log gives the line
 * and the allowed range even where the row's own error text does not.
 */
#include "core/data/RowRanges.h"

#include "engine/core/Log.h"

namespace quorbit {

void LogOutOfRange(const RowSite& site, std::string_view column, bool length, std::int64_t value,
                   const ValueRange& range) {
    engine::Log::Warning("[GameData] Refused " + std::string(length ? "length " : "value ") + std::to_string(value) +
                         " in table '" + std::string(site.table) + "', " + std::string(site.unit) + " " +
                         std::to_string(site.number) + ", column '" + std::string(column) + "', which allows " +
                         range.Text() + ".");
}

}  // namespace quorbit

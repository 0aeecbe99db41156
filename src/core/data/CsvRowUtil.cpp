#include "core/data/CsvRowUtil.h"

#include <cmath>
#include <limits>

#include "core/numbers/NumberText.h"

namespace quorbit::CsvRowUtil {

std::string Cell(const CsvCells& cells, int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return {};
    return std::string(NumberText::Trim(cells[static_cast<size_t>(index)]));
}

float ParseFloat(std::string_view value) {
    std::string text = NumberText::RemoveCommas(NumberText::Trim(value));
    return NumberText::ParseSingle(text).value_or(0.0f);
}

int ParseInt(std::string_view value) {
    // The default rounding mode rounds halfway cases to even.
    double rounded = std::nearbyint(static_cast<double>(ParseFloat(value)));
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool ParseBool(std::string_view value) {
    std::string_view text = NumberText::Trim(value);
    return text == "1" || detail::EqualsIgnoringCase(text, "true");
}

BigNumber ParseBigNumber(std::string_view value) { return BigNumber::Parse(value); }

engine::Decimal ParseDecimal(std::string_view value) {
    return engine::Decimal::TryParse(NumberText::Trim(value)).value_or(engine::Decimal());
}

int FindHeader(const CsvCells& headers, std::span<const std::string_view> names) {
    for (size_t i = 0; i < headers.size(); ++i) {
        for (std::string_view name : names) {
            if (!name.empty() && detail::EqualsIgnoringCase(headers[i], name)) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace quorbit::CsvRowUtil

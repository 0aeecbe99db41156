/*
 * Compares names byte by byte, folding only ASCII A to Z, so the locale has no influence and other
 * bytes must match exactly.
 */
#include "core/data/EnumNames.h"

namespace quorbit::detail {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace quorbit::detail

#pragma once
// Localised texts the code builds, from the named string tables of the selected locale. Least form:
// the plain entry only; arguments and caller fallbacks come with their first caller.

#include <string>
#include <string_view>

namespace quorbit {

class UiLoc {
public:
    UiLoc() = delete;

    // The table's entry for the key; empty when the table or the entry is missing, or the entry is empty.
    static std::string Format(std::string_view table, std::string_view key);
};

}  // namespace quorbit

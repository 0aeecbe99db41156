/*
 * Passes positive settings through and throws for zero or negative ones, naming the field.
 */
#include "progression/DrawConfigError.h"

#include <string>

namespace quorbit {

int RequirePositive(int value, std::string_view prefix, std::string_view field) {
    if (value > 0) return value;
    throw DrawConfigError(std::string(prefix).append(field).append("."));
}

}  // namespace quorbit

#pragma once
// The error a broken draw configuration raises when one of its values is read.

#include <stdexcept>
#include <string_view>

namespace quorbit {

class DrawConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value when it is above 0; otherwise throws DrawConfigError with prefix + field + ".".
int RequirePositive(int value, std::string_view prefix, std::string_view field);

}  // namespace quorbit

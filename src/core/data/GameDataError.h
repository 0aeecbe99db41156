#pragma once
// The error of design data the game cannot start with; its message names the table, row or value.

#include <stdexcept>

namespace quorbit {

class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorbit

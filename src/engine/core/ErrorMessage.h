#pragma once
// The text of a carried error, for logs.

#include <exception>
#include <string>

namespace engine {

// The error's what(), or "unknown error" when it is not a std::exception; empty for no error.
std::string ErrorMessage(const std::exception_ptr& error);
// ErrorMessage of the innermost error nested in it (std::throw_with_nested); the error's own when none.
std::string InnermostErrorMessage(const std::exception_ptr& error);

}  // namespace engine

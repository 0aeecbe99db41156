#pragma once
// Checks of the play command's option values, as command-line validators with short messages.

#include <CLI/CLI.hpp>

namespace quorbit {

// A finite number of seconds, 0 or more, in plain decimal or exponent form.
CLI::Validator PlaySeconds();
// An http:// or https:// address with something after the scheme.
CLI::Validator BackendAddress();

}  // namespace quorbit

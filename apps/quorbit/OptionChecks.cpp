/*
 * Screens option text before a play uses it: each validator returns an empty string to accept the
 * text or a message quoting it to refuse it, and leaves the text as typed.
 */
#include "OptionChecks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace quorbit {

CLI::Validator PlaySeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double seconds = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, seconds);
            // Parsing stops at the first character that fits no number, so "5s" leaves stop short
            // of end; "inf" and "nan" do parse and fall to isfinite.
            if (error == std::errc{} && stop == end && std::isfinite(seconds) && seconds >= 0) return {};
            return "'" + text + "' is not a number of seconds (finite, 0 or more)";
        },
        "SECONDS");
}

CLI::Validator BackendAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            for (std::string_view scheme : {"http://", "https://"})
                if (text.starts_with(scheme) && text.size() > scheme.size()) return {};
            return "'" + text + "' is not an http:// or https:// address";
        },
        "URL");
}

}  // namespace quorbit

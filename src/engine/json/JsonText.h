#pragma once
// The one door from JSON text to a document. Every reader above walks documents recursively, so text that
// nests deeper than any document of ours ever does is refused before a value is built.

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nested in one another, counted from the outermost.
inline constexpr int kJsonMaxDepth = 256;

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why the text nests deeper than kJsonMaxDepth, or none when it does not. Brackets inside strings do not count.
std::optional<std::string> JsonDepthError(std::string_view text);

// The one value that the whole text holds, as nlohmann's json or ordered_json. Throws JsonTextError with the
// parser's message, or the depth refusal.
template <typename JsonT>
JsonT ParseJsonText(std::string_view text) {
    if (auto error = JsonDepthError(text)) throw JsonTextError(*error);
    try {
        return JsonT::parse(text);
    } catch (const typename JsonT::exception& error) {
        throw JsonTextError(error.what());
    }
}

// As ParseJsonText, but none on any error, with the message in `error` when given.
template <typename JsonT>
std::optional<JsonT> TryParseJsonText(std::string_view text, std::string* error = nullptr) {
    try {
        return ParseJsonText<JsonT>(text);
    } catch (const JsonTextError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine

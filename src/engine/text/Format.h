#pragma once
// Composite formatting of the game's texts: "{0} of {1}", items "{index[,alignment][:format]}"
// with "{{" and "}}" for literal braces. Numbers take the formats of NumberFormat.h, DateTime
// its patterns (DateTime.h), bool gives "True" or "False", text is inserted as it is; a format
// on a bool or a text is ignored. Alignment pads with spaces to that many code points, on the
// left when positive and on the right when negative.
//
// Malformed: a lone "{" or "}", an item that is not closed, an index or alignment that is not
// a number, an index without an argument, or a format the argument's type cannot take.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text/DateTime.h"

namespace engine {

// One argument of a composite format. Text is held by view, so an argument lives only for the
// call that formats it.
class FormatArg {
public:
    FormatArg(bool value) : value_(value) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<std::uint64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(DateTime value) : value_(value) {}

    using Value = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string_view, DateTime>;
    const Value& Get() const { return value_; }

private:
    Value value_;
};

struct FormatResult {
    std::string text;   // the formatted text; empty when malformed
    bool malformed = false;
    std::string error;  // what was malformed and where
};

// Thrown by Format and FormatArgs for a malformed format; what() tells what and where.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Formats, reporting a malformed format in the result.
FormatResult TryFormatArgs(std::string_view format, std::span<const FormatArg> args);
// Formats; throws FormatError for a malformed format.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
FormatResult TryFormat(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatArgs(format, list);
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

}  // namespace engine

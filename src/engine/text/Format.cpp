/*
 * Expands composite format strings in one pass from left to right. TryFormatArgs copies literal
 * text, turns doubled braces into single ones, and uses Parser to read an item's index, alignment
 * and format text before FormatValue picks the conversion for the argument's type. The converted
 * text is padded and appended to the output. A failure leaves through Malformed, which starts a
 * fresh result, so partly built output is dropped; FormatArgs turns such a result into a
 * FormatError.
 */
#include "engine/text/Format.h"

#include <optional>

#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

// Alignments go through Number as well, so a width is at most 999999.
constexpr int kMaxIndexDigits = 6;

struct Parser {
    std::string_view format;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= format.size(); }
    // The '\0' past the end matches none of the characters the parser looks for, so most tests
    // need no bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : format[pos]; }
    void SkipSpaces() {
        while (Peek() == ' ') ++pos;
    }
    // A run of digits as a number; nothing when there is none or it is too long.
    std::optional<int> Number() {
        const std::size_t start = pos;
        int value = 0;
        while (Peek() >= '0' && Peek() <= '9') value = value * 10 + (format[pos++] - '0');
        // Digits are counted, not the value, so leading zeros use up the limit: "000001" is 1 but
        // "0000001" is refused.
        const std::size_t length = pos - start;
        if (length == 0 || length > kMaxIndexDigits) return std::nullopt;
        return value;
    }
};

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view itemFormat) {
    return std::visit(
        [&](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return std::string(value ? "True" : "False");
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return value.TryFormat(itemFormat);
            } else {
                // The value reaches the overload of its exact type, so a float is not widened and
                // keeps its own digit limits.
                return TryFormatNumber(value, itemFormat);
            }
        },
        arg.Get());
}

FormatResult Malformed(std::string_view format, std::size_t pos, const std::string& what) {
    FormatResult result;
    result.malformed = true;
    result.error = what + " at " + std::to_string(pos) + " in \"" + std::string(format) + "\"";
    return result;
}

}  // namespace

FormatResult TryFormatArgs(std::string_view format, std::span<const FormatArg> args) {
    Parser p{format};
    std::string out;
    while (!p.AtEnd()) {
        const char ch = format[p.pos];
        // An item consumes its own closing brace further down, so a '}' met here stands outside
        // any item and must be doubled.
        if (ch == '}') {
            if (p.pos + 1 < format.size() && format[p.pos + 1] == '}') {
                out.push_back('}');
                p.pos += 2;
                continue;
            }
            return Malformed(format, p.pos, "lone '}'");
        }
        if (ch != '{') {
            out.push_back(ch);
            ++p.pos;
            continue;
        }
        if (p.pos + 1 < format.size() && format[p.pos + 1] == '{') {
            out.push_back('{');
            p.pos += 2;
            continue;
        }
        // Errors about the item as a whole report this position; syntax errors report where
        // parsing stopped.
        const std::size_t itemStart = p.pos++;
        const std::optional<int> index = p.Number();
        if (!index) return Malformed(format, p.pos, "missing or bad index");
        if (static_cast<std::size_t>(*index) >= args.size()) {
            const std::string what =
                "index " + std::to_string(*index) + " beyond " + std::to_string(args.size()) + " arguments";
            return Malformed(format, itemStart, what);
        }
        // Spaces are allowed from here on but not before the index, so "{ 0}" is malformed.
        p.SkipSpaces();
        int alignment = 0;
        if (p.Peek() == ',') {
            ++p.pos;
            p.SkipSpaces();
            const bool left = p.Peek() == '-';
            if (left) ++p.pos;
            const std::optional<int> width = p.Number();
            if (!width) return Malformed(format, p.pos, "bad alignment");
            alignment = left ? -*width : *width;
            p.SkipSpaces();
        }
        std::string_view itemFormat;
        if (p.Peek() == ':') {
            // The loop needs AtEnd because Peek's '\0' is not a brace and would not stop it. The
            // first brace ends the format, with no escape: in "{0:}}" the first '}' closes the
            // item and the second is a lone one.
            const std::size_t start = ++p.pos;
            while (!p.AtEnd() && p.Peek() != '}' && p.Peek() != '{') ++p.pos;
            itemFormat = format.substr(start, p.pos - start);
        }
        if (p.Peek() != '}') return Malformed(format, p.pos, "unclosed format item");
        ++p.pos;

        const std::optional<std::string> text = FormatValue(args[static_cast<std::size_t>(*index)], itemFormat);
        if (!text) {
            return Malformed(format, itemStart, "format \"" + std::string(itemFormat) + "\" not valid for argument");
        }
        // The width is a minimum and longer text is not cut: 42 in "{0,-5}" gives "42" and three
        // spaces, while 123456 goes out whole.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = Unicode::CodePointCount(*text);
        const std::size_t padding = width > length ? width - length : 0;
        if (alignment > 0) out.append(padding, ' ');
        out += *text;
        if (alignment < 0) out.append(padding, ' ');
    }
    FormatResult result;
    result.text = std::move(out);
    return result;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    FormatResult result = TryFormatArgs(format, args);
    if (result.malformed) throw FormatError(result.error);
    return std::move(result.text);
}

}  // namespace engine

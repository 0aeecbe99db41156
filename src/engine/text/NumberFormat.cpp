/*
 * Writes numbers as invariant text from DecimalDigits: a sign, a string of digits and a scale
 * telling how many digits stand before the point, so "12345" with scale 3 reads 123.45. The
 * TryFormatNumber overloads answer special cases first, then pass the digits to FormatDigits,
 * which lets ParseStandard decide between a one-letter format and a custom pattern. Exact digits
 * feed the formats that round to a given place, shortest digits feed "R" and "G" without a
 * precision. RoundDigits changes its argument in place, so the formatters that round take their
 * number by value.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/text/detail/DecimalDigits.h"

namespace engine {
namespace {

using detail::DecimalDigits;

// Significant digits a custom pattern sees, and the integer digits written before E notation.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Seventeen significant digits tell any two doubles apart, and nine any two floats. Here they set
// how many integer digits "G" and "R" write before turning to E notation.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;

// Carries what the digits no longer tell: whether "D" or "R" is allowed and how many digits a
// custom pattern may see.
enum class Kind { Integer, Double, Float, Decimal };

struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1 when not given
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view format, bool& malformed) {
    // Tells the two empty results apart: false means the text is a custom pattern, true means a
    // letter with three or more digits, such as "F100", which must fail and not be printed as a
    // pattern.
    malformed = false;
    if (format.empty()) return StandardFormat{};
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return std::nullopt;
    const std::string_view rest = format.substr(1);
    // A lone letter counts as a standard format even when unsupported, so "x" fails later in
    // FormatDigits, while "x0.0" is a custom pattern that writes the x as it is.
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (rest.size() > 2) {
        malformed = true;
        return std::nullopt;
    }
    StandardFormat result;
    result.letter = static_cast<char>(first >= 'a' ? first - 'a' + 'A' : first);
    // At most two digits are left here, so stoi can neither overflow nor find no number.
    if (!rest.empty()) result.precision = std::stoi(std::string(rest));
    return result;
}

void AppendIntegerPart(std::string& out, const DecimalDigits& number, bool grouped) {
    // Values below one have no integer digits, but one zero is still written before the point.
    if (number.scale <= 0) {
        out.push_back('0');
        return;
    }
    for (int i = 0; i < number.scale; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Places beyond the stored digits are zeros: "12" with scale 4 gives 1200.
        out.push_back(index < number.digits.size() ? number.digits[index] : '0');
        // Counts the integer digits still to come; a comma follows when they form whole groups. In
        // 12345 three remain after the 2, giving "12,345".
        const int remaining = number.scale - 1 - i;
        if (grouped && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
}

// Integers round ties away from zero; doubles round their exact value, ties to even.
detail::Tie StandardTie(const DecimalDigits& number) {
    return number.floating ? detail::Tie::ToEven : detail::Tie::AwayFromZero;
}

std::string FormatFixed(DecimalDigits number, int decimals, bool grouped) {
    // The place to round at counts from the first digit: "123456" with scale 3 and two decimals
    // keeps five digits, giving 123.46.
    detail::RoundDigits(number, number.scale + decimals, StandardTie(number));
    std::string out;
    if (number.negative) out.push_back('-');
    AppendIntegerPart(out, number, grouped);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) {
            // Negative for the zeros between the point and the first digit: 0.05 is "5" with scale
            // -1, so the first decimal has index -1 and gives '0', the second has index 0 and
            // gives '5'.
            const int index = number.scale + i;
            const bool held = index >= 0 && index < static_cast<int>(number.digits.size());
            out.push_back(held ? number.digits[static_cast<std::size_t>(index)] : '0');
        }
    }
    return out;
}

std::string FormatInteger(const DecimalDigits& number, int minDigits) {
    std::string out;
    if (number.negative) out.push_back('-');
    // Zero still takes one place, the '0' that AppendIntegerPart writes. The sign is not counted,
    // so -42 in "D5" gives "-00042", and a precision of -1 adds no zeros.
    const int width = std::max(number.scale, 1);
    out.append(static_cast<std::size_t>(std::max(minDigits - width, 0)), '0');
    AppendIntegerPart(out, number, false);
    return out;
}

// Plain digits while the exponent fits `maxDigits`, E notation otherwise; no trailing zeros.
std::string FormatGeneral(DecimalDigits number, int maxDigits) {
    detail::RoundDigits(number, maxDigits, StandardTie(number));
    std::string out;
    if (number.negative) out.push_back('-');
    // Decided after rounding, on the rounded scale. With three digits 1234 becomes "123" with
    // scale 4, above the limit, and is written "1.23E+03". On the small side 0.0001 has scale -3
    // and stays plain, while 0.00001 goes to "1E-05".
    const bool scientific = !number.IsZero() && (number.scale > maxDigits || number.scale < -3);
    const int pointAt = scientific ? 1 : number.scale;
    const int count = static_cast<int>(number.digits.size());
    if (pointAt > 0) {
        for (int i = 0; i < pointAt; ++i) out.push_back(i < count ? number.digits[static_cast<std::size_t>(i)] : '0');
    } else {
        out.push_back('0');
    }
    if (count > std::max(pointAt, 0)) {
        out.push_back('.');
        // Zeros between the point and the first digit: "12" with scale -2 gets two of them and
        // reads 0.0012.
        out.append(static_cast<std::size_t>(std::max(-pointAt, 0)), '0');
        out.append(number.digits, static_cast<std::size_t>(std::max(pointAt, 0)));
    }
    if (scientific) {
        // One digit stands before the point in E notation, so the exponent is one less than the
        // scale.
        const int exponent = number.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) out.push_back('0');
        out += magnitude;
    }
    return out;
}

// An 'E' counts as an exponent only with a '0' after it or after its sign; otherwise it is an
// ordinary letter that gets copied.
bool IsExponentAt(std::string_view pattern, std::size_t i) {
    std::size_t next = i + 1;
    if (next < pattern.size() && (pattern[next] == '+' || pattern[next] == '-')) ++next;
    return next < pattern.size() && pattern[next] == '0';
}

std::optional<std::string> FormatCustom(DecimalDigits number, std::string_view pattern) {
    // First pass: placeholder counts, decimal point, grouping and scaling.
    int digitCount = 0;
    // Positions count placeholders, not characters. "#,##0.00" has six, with decimalPos 4,
    // firstZero 3 and lastZero 6, so one integer digit and two decimals are mandatory.
    int decimalPos = -1;
    int firstZero = INT_MAX;
    int lastZero = 0;
    int scaleAdjust = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    bool grouped = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                if (firstZero == INT_MAX) firstZero = digitCount;
                lastZero = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma's meaning depends on what follows, so its position is kept until the
                // next one or the end of the pass. Neighbouring commas are counted together; an
                // earlier run elsewhere must have been grouping. In "#,##0," the first comma
                // groups and the last, right at the decimal position, divides by 1000: 1234567
                // gives "1,235".
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        grouped = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case ';': return std::nullopt;
            case 'E':
            case 'e':
                if (IsExponentAt(pattern, i)) return std::nullopt;
                break;
            case '\'':
            case '"': {
                const std::size_t close = pattern.find(ch, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text; the second pass
                // does the same, so both agree on which characters are placeholders.
                i = close == std::string_view::npos ? pattern.size() : close;
                break;
            }
            case '\\': ++i; break;
            default: break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
        if (thousandPos == decimalPos) {
            scaleAdjust -= thousandCount * 3;
        } else {
            grouped = true;
        }
    }
    // Zero is left unshifted, since a scale raised by '%' could make the second pass write extra
    // integer zeros.
    if (!number.IsZero()) {
        number.scale += scaleAdjust;
        // Keeps the integer digits plus one digit for each decimal placeholder: 1234.567 in "0.00"
        // keeps 4 + 3 - 1 = 6 digits and becomes 1234.57.
        detail::RoundDigits(number, number.scale + digitCount - decimalPos);
    }

    // Second pass: walk the pattern; integer digits beyond the placeholders go out at the first one.
    const int mandatoryInt = firstZero < decimalPos ? decimalPos - firstZero : 0;
    const int mandatoryFrac = lastZero > decimalPos ? decimalPos - lastZero : 0;  // zero or negative
    // The place of the next digit: 1 is the units, zero and below are decimals.
    int digPos = std::max(number.scale, decimalPos);
    // Positive when the value has more integer digits than placeholders, negative when
    // placeholders come before its first digit. For 12345 in "0" it is 4, so four digits go out
    // ahead of the placeholder's own; for 5 in "000" it is -2, so two zeros lead.
    int adjust = number.scale - decimalPos;
    std::size_t cur = 0;
    const auto hasDigit = [&] { return cur < number.digits.size(); };
    std::string out;
    const auto emitDigit = [&](char digit) {
        out.push_back(digit);
        // The comma goes out right after the digit of the thousands place (4), the millions place
        // (7) and so on, so it cannot end up before the first digit.
        if (grouped && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
    };
    bool pointWritten = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        // The point also triggers this, since a pattern may have no integer placeholder: 12.5 in
        // ".00" gives "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) emitDigit(hasDigit() ? number.digits[cur++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    // Decimal places are zero or below and pass this test even for '#', which
                    // keeps the zeros after the point: 0.05 in "#.##" gives ".05".
                    if (digPos <= mandatoryInt) digit = '0';
                } else if (hasDigit()) {
                    digit = number.digits[cur++];
                } else if (digPos > mandatoryFrac) {
                    // Fills places after the digits run out, down to the last '0' placeholder: 1.5
                    // in "0.00#" gives "1.50".
                    digit = '0';
                }
                if (digit != 0) emitDigit(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || pointWritten) break;
                // The point is written only if a decimal follows it, so 5 in "0.##" gives "5"
                // without a bare point.
                if (mandatoryFrac < 0 || (decimalPos < digitCount && hasDigit())) {
                    out.push_back('.');
                    pointWritten = true;
                }
                break;
            case ',': break;
            case '%': out.push_back('%'); break;
            case '\'':
            case '"': {
                const std::size_t close = pattern.find(ch, i + 1);
                const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < pattern.size()) out.push_back(pattern[++i]);
                break;
            default: out.push_back(ch); break;
        }
    }
    // A pattern that writes nothing for the value ("#" of zero) gets no sign either.
    if (number.negative && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

std::optional<std::string> FormatDigits(Kind kind, const DecimalDigits& exact, const DecimalDigits& shortest,
                                        std::string_view format) {
    bool malformed = false;
    const std::optional<StandardFormat> standard = ParseStandard(format, malformed);
    if (malformed) return std::nullopt;
    const int customDigits = kind == Kind::Float ? kFloatCustomDigits : kDoubleCustomDigits;
    if (!standard) {
        DecimalDigits number = exact;
        // Cutting to the type's reliable digits first hides binary noise, so FormatCustom's own
        // rounding sees 1.005 and not 1.00499…. Integers and decimals keep all their digits.
        if (kind == Kind::Double || kind == Kind::Float) detail::RoundDigits(number, customDigits, detail::Tie::ToEven);
        return FormatCustom(std::move(number), format);
    }
    const int precision = standard->precision;
    switch (standard->letter) {
        case 'F': return FormatFixed(exact, precision < 0 ? 2 : precision, false);
        case 'N': return FormatFixed(exact, precision < 0 ? 2 : precision, true);
        case 'P': {
            DecimalDigits percent = exact;
            // Moving the scale multiplies by 100 without any arithmetic error: 0.125 is "125" with
            // scale 0, becomes scale 2 and gives "12.5 %" for "P1".
            if (!percent.IsZero()) percent.scale += 2;
            return FormatFixed(std::move(percent), precision < 0 ? 2 : precision, true) + " %";
        }
        case 'D':
            if (kind != Kind::Integer) return std::nullopt;
            return FormatInteger(exact, precision);
        case 'R':
            if (kind == Kind::Integer) return std::nullopt;
            [[fallthrough]];
        case 'G':
            // The letter is tested again because "R" falls through to here and its precision is
            // ignored. A precision of 0 counts as none.
            if (precision > 0 && standard->letter == 'G') return FormatGeneral(exact, precision);
            if (kind == Kind::Decimal) return std::nullopt;
            // With the limit at the integer's own length, nothing is rounded off and E notation is
            // not reached; the 1 covers zero.
            if (kind == Kind::Integer) return FormatGeneral(exact, std::max(exact.scale, 1));
            // The limit is at least the number of shortest digits, so the rounding in
            // FormatGeneral cannot drop one and break the round trip.
            return FormatGeneral(shortest, std::max(static_cast<int>(shortest.digits.size()),
                                                    kind == Kind::Float ? kFloatRoundTripDigits : kDoubleRoundTripDigits));
        default: return std::nullopt;
    }
}

// Runs before the format is looked at, so NaN gives "NaN" even for "D", which other doubles
// refuse. Widening a float to double keeps NaN and the infinities.
std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

}  // namespace

// An integer's digits are exact and shortest at once, so the same ones serve for both.
std::optional<std::string> TryFormatNumber(std::int64_t value, std::string_view format) {
    const DecimalDigits digits = detail::DigitsOf(value);
    return FormatDigits(Kind::Integer, digits, digits, format);
}

std::optional<std::string> TryFormatNumber(std::uint64_t value, std::string_view format) {
    const DecimalDigits digits = detail::DigitsOf(value);
    return FormatDigits(Kind::Integer, digits, digits, format);
}

std::optional<std::string> TryFormatNumber(double value, std::string_view format) {
    if (auto special = SpecialText(value)) return special;
    return FormatDigits(Kind::Double, detail::ExactDigitsOf(value), detail::ShortestDigitsOf(value), format);
}

std::optional<std::string> TryFormatNumber(float value, std::string_view format) {
    if (auto special = SpecialText(value)) return special;
    return FormatDigits(Kind::Float, detail::ExactDigitsOf(value), detail::ShortestDigitsOf(value), format);
}

std::optional<std::string> TryFormatNumber(const Decimal& value, std::string_view format) {
    // The general format keeps the decimal's own scale, which the digits alone do not carry.
    if (format.empty() || format == "G" || format == "g") return value.ToString();
    const DecimalDigits digits = detail::DigitsOf(value);
    return FormatDigits(Kind::Decimal, digits, digits, format);
}

// Dereferencing needs no check: "R" is accepted for doubles and floats, and the special values
// return their text earlier.
std::string ToInvariantString(double value) { return *TryFormatNumber(value, "R"); }
std::string ToInvariantString(float value) { return *TryFormatNumber(value, "R"); }

}  // namespace engine

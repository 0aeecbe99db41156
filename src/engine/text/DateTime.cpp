/*
 * Holds a time as a count of 100-nanosecond ticks from 0001-01-01 and converts it to and from Unix
 * time, calendar fields and text. Calendar fields and formatting read the stored ticks, which for
 * a local value are already shifted by its offset, while the Unix and zone conversions start from
 * InstantTicks. Results outside years 1 to 9999 throw, except in the Try functions, which return
 * none.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/WallClock.h"

namespace engine {
namespace {

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
// Days from 0001-01-01, the day of tick 0, to 1970-01-01; 719,162 days of 86,400 seconds are the
// 62,135,596,800 seconds in kUnixEpochTicks.
constexpr std::int64_t kDaysTo1970 = 719'162;

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date, in 400-year eras.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day comes last, where it shifts no other month.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are lowered first to land in the era
    // below.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // With months counted from March as 0, (153 * m + 2) / 5 is the number of days before month m:
    // 0 for March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Moves the origin from 0000-03-01 to 1970-01-01. That date itself has era 4 and day 135,080
    // of it: 584,388 + 135,080 - 719,468 = 0.
    return era * 146'097 + dayOfEra - 719'468;
}

// The inverse of DaysFromCivil, going through the same March-based year and 400-year era.
Civil CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Takes the leap days out so that 365 divides evenly: day 135,080 gives (135,080 - 92 + 3 - 0)
    // / 365 = 369. The last term keeps the era's final day, 146,096, in year 399 instead of 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    // Turns the March-based month back: 0 to 9 are March to December, 10 and 11 are January and
    // February, which the return line moves to the next calendar year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::kTicksPerDay - kDaysTo1970); }

bool InRange(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (!InRange(ticks)) throw std::out_of_range("DateTime outside years 1-9999");
    return ticks;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The width is a minimum and nothing is cut: 7 at width 2 gives "07", 2024 at width 3 gives
// "2024".
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// The sign is written apart from the digits, so an offset of -1,800 seconds gives "-00:30"
// although its hour part is 0. Seconds beyond whole minutes are dropped.
void AppendOffset(std::string& out, std::int32_t offsetSeconds) {
    out.push_back(offsetSeconds < 0 ? '-' : '+');
    const std::int32_t minutes = std::abs(offsetSeconds) / 60;
    AppendPadded(out, minutes / 60, 2);
    out.push_back(':');
    AppendPadded(out, minutes % 60, 2);
}

// At least 1 for an index inside the pattern, so TryFormat moves forward by it.
std::size_t RunLength(std::string_view pattern, std::size_t i) {
    std::size_t end = i;
    while (end < pattern.size() && pattern[end] == pattern[i]) ++end;
    return end - i;
}

}  // namespace

std::optional<DateTime> DateTime::TryFromUnixSeconds(std::int64_t unixSeconds) {
    // The limits are in seconds so that the test comes before the multiplication, which could
    // overflow on a large input.
    constexpr std::int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    if (unixSeconds < kMinSeconds || unixSeconds > kMaxSeconds) return std::nullopt;
    return DateTime(kUnixEpochTicks + unixSeconds * kTicksPerSecond, true, 0);
}

std::optional<DateTime> DateTime::TryFromUnixMilliseconds(std::int64_t unixMilliseconds) {
    constexpr std::int64_t kMinMilliseconds = -kUnixEpochTicks / kTicksPerMillisecond;
    constexpr std::int64_t kMaxMilliseconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    if (unixMilliseconds < kMinMilliseconds || unixMilliseconds > kMaxMilliseconds) return std::nullopt;
    return DateTime(kUnixEpochTicks + unixMilliseconds * kTicksPerMillisecond, true, 0);
}

DateTime DateTime::FromUnixSeconds(std::int64_t unixSeconds) {
    if (auto time = TryFromUnixSeconds(unixSeconds)) return *time;
    throw std::out_of_range("Unix seconds outside years 1-9999");
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t unixMilliseconds) {
    if (auto time = TryFromUnixMilliseconds(unixMilliseconds)) return *time;
    throw std::out_of_range("Unix milliseconds outside years 1-9999");
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Year and month are tested before DaysInMonth uses the month as an index, so the order of
    // these conditions matters. A second of 60 is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime field out of range");
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    const std::int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    return DateTime(seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond, true, 0);
}

DateTime DateTime::UtcNow() {
    // Floor, not truncation, so that a clock before 1970 also goes to the earlier tick.
    const double ticks = std::floor(WallClock::UtcNowSeconds() * kTicksPerSecond);
    return DateTime(CheckedTicks(kUnixEpochTicks + static_cast<std::int64_t>(ticks)), true, 0);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
// Tick 0 is a midnight, so the time fields need only a division and a remainder, without the
// calendar work of Year, Month and Day.
int DateTime::Hour() const { return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // The + 1 makes day 0 a 1, which is Monday in a week counted from Sunday as in kDayNames.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t ticks = InstantTicks() - kUnixEpochTicks;
    // Rounds down before 1970 too: half a second before the epoch is -5,000,000 ticks, whose
    // quotient 0 becomes -1.
    return ticks / kTicksPerSecond - (ticks % kTicksPerSecond < 0 ? 1 : 0);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t ticks = InstantTicks() - kUnixEpochTicks;
    return ticks / kTicksPerMillisecond - (ticks % kTicksPerMillisecond < 0 ? 1 : 0);
}

DateTime DateTime::ToLocal() const { return ToLocal(WallClock::LocalOffsetSeconds()); }

DateTime DateTime::ToLocal(std::int32_t offsetSeconds) const {
    // The stored ticks become the local clock reading, and the offset is kept beside them. A time
    // near either end of the range can throw here once shifted.
    return DateTime(CheckedTicks(InstantTicks() + offsetSeconds * kTicksPerSecond), false, offsetSeconds);
}

DateTime DateTime::ToUniversal() const { return DateTime(CheckedTicks(InstantTicks()), true, 0); }

// Keeps the UTC flag and offset, so adding to a local value moves its clock reading under the same
// offset, with no daylight saving change applied.
DateTime DateTime::WithTicks(std::int64_t ticks) const { return DateTime(CheckedTicks(ticks), utc_, offsetSeconds_); }

DateTime DateTime::AddDays(double days) const {
    const double delta = std::round(days * static_cast<double>(kTicksPerDay));
    // Written as a negated <= so that NaN, which fails every comparison, throws too. The bound
    // also keeps the cast and the sum below within 64 bits.
    if (!(std::fabs(delta) <= static_cast<double>(kMaxTicks))) throw std::out_of_range("DateTime outside years 1-9999");
    return WithTicks(ticks_ + static_cast<std::int64_t>(delta));
}

// The quotient is seldom exact in a double; AddDays rounds to a whole tick, so 1 second still adds
// 10,000,000.
DateTime DateTime::AddSeconds(double seconds) const { return AddDays(seconds / 86'400.0); }

DateTime DateTime::StartOfDay() const { return WithTicks(ticks_ - ticks_ % kTicksPerDay); }

// Reads the pattern in runs of one repeated character. Specifiers leave the switch and skip their
// whole run, while literals, quotes, escapes and K advance the index themselves and continue. An
// unsupported or unfinished pattern gives none, never a partial text.
std::optional<std::string> DateTime::TryFormat(std::string_view pattern) const {
    if (pattern.empty() || pattern == "G") return TryFormat("MM/dd/yyyy HH:mm:ss");
    if (pattern == "O" || pattern == "o") return TryFormat("yyyy-MM-ddTHH:mm:ss.fffffffK");
    // A single character names a standard format, so "d" alone is refused while "%d" gives the
    // day.
    if (pattern.size() == 1) return std::nullopt;

    const Civil civil = CivilOf(ticks_);
    const std::int64_t fraction = ticks_ % kTicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char ch = pattern[i];
        const std::size_t run = RunLength(pattern, i);
        const int count = static_cast<int>(run);
        switch (ch) {
            case 'y':
                if (count <= 2) {
                    // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
                    AppendPadded(out, civil.year % 100, count);
                } else {
                    AppendPadded(out, civil.year, count);
                }
                break;
            case 'M':
                if (count <= 2) {
                    AppendPadded(out, civil.month, count);
                } else {
                    const std::string name = kMonthNames[static_cast<std::size_t>(civil.month - 1)];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    AppendPadded(out, civil.day, count);
                } else {
                    const std::string name = kDayNames[static_cast<std::size_t>(DayOfWeek())];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H': AppendPadded(out, Hour(), std::min(count, 2)); break;
            // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1.
            case 'h': AppendPadded(out, (Hour() + 11) % 12 + 1, std::min(count, 2)); break;
            case 'm': AppendPadded(out, Minute(), std::min(count, 2)); break;
            case 's': AppendPadded(out, Second(), std::min(count, 2)); break;
            case 't': out += count == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
            case 'f':
            case 'F': {
                // A second has seven decimal digits of ticks, so a longer run cannot be filled.
                if (count > 7) return std::nullopt;
                std::string digits;
                // Padding to seven digits first keeps the leading zeros, and the resize cuts
                // without rounding: 456,000 ticks are "0456000", so "ff" gives "04".
                AppendPadded(digits, fraction, 7);
                digits.resize(run);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With no digits left the point before them goes as well, so "ss.FF" on a
                    // whole second gives "05", not "05.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'K':
                if (utc_) {
                    out.push_back('Z');
                } else {
                    AppendOffset(out, offsetSeconds_);
                }
                // Consumes one character instead of the run, so "KK" writes the zone twice.
                i += 1;
                continue;
            case 'z':
            case 'g': return std::nullopt;
            case '\'':
            case '"': {
                // Only the same quote character closes the text, so the other kind may appear
                // inside; a backslash there is copied as it is.
                const std::size_t close = pattern.find(ch, i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                out.append(pattern.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= pattern.size()) return std::nullopt;
                out.push_back(pattern[i + 1]);
                i += 2;
                continue;
            case '%':
                // Marks a lone specifier, "%d" being the day rather than a standard format.
                if (i + 1 >= pattern.size() || pattern[i + 1] == '%') return std::nullopt;
                i += 1;
                continue;
            default:
                // Separators such as '/', ':' and the 'T' of the "O" pattern are copied unchanged.
                out.push_back(ch);
                i += 1;
                continue;
        }
        i += run;
    }
    return out;
}

}  // namespace engine

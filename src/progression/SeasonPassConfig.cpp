/*
 * Turns the season pass's configuration JSON into a record and hands it out shared. FromJson picks
 * the members out and gives the end text to ParseUnixSeconds, which walks it once from left to
 * right with a Cursor. A failure at any step of that walk yields no end time rather than a partial
 * one. Load falls back to a default record, so its callers need no null check.
 */
#include "progression/SeasonPassConfig.h"

#include <cctype>
#include <chrono>
#include <memory>

#include "core/numbers/NumberText.h"
#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "progression/ConfigJsonFields.h"

namespace quorbit {
namespace {

using namespace ConfigJsonFields;

// Reads fixed-width decimal fields off the front of a text.
class Cursor {
public:
    // Keeps a view and not a copy, so the text must outlive the cursor.
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return text_.empty(); }
    bool Take(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    bool TakeAny(std::string_view set) {
        if (text_.empty() || set.find(text_.front()) == std::string_view::npos) return false;
        text_.remove_prefix(1);
        return true;
    }
    // Takes exactly count digits or nothing: on a text that is too short or holds a non-digit, the
    // cursor stays where it was. Callers ask for 2 or 4 digits, so the value cannot overflow.
    std::optional<int> Digits(std::size_t count) {
        if (text_.size() < count) return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // isdigit is undefined for negative values, which a plain char may hold for non-ASCII
            // bytes, hence the cast.
            if (!std::isdigit(static_cast<unsigned char>(text_[i]))) return std::nullopt;
            value = value * 10 + (text_[i] - '0');
        }
        text_.remove_prefix(count);
        return value;
    }
    // Whether a run of digits follows that is not all zeros; consumes the run.
    bool NonZeroFraction() {
        // A fraction of any length passes, since only its being above zero matters: "000" gives
        // false, "050" true.
        bool nonZero = false;
        while (!text_.empty() && std::isdigit(static_cast<unsigned char>(text_.front()))) {
            nonZero |= text_.front() != '0';
            text_.remove_prefix(1);
        }
        return nonZero;
    }
    char Peek() const { return text_.empty() ? '\0' : text_.front(); }

private:
    std::string_view text_;
};

// "±hh:mm", "±hhmm" or "±hh" in seconds east of UTC.
std::optional<int> ReadOffset(Cursor& cursor) {
    const char sign = cursor.Peek();
    if (!cursor.TakeAny("+-")) return std::nullopt;
    const std::optional<int> hours = cursor.Digits(2);
    if (!hours || *hours > 14) return std::nullopt;
    int minutes = 0;
    // Minutes may be left out, but once anything follows the hours it must be two digits, with or
    // without the colon: "+0530" gives 5 × 3600 + 30 × 60 = 19800.
    if (!cursor.AtEnd()) {
        cursor.Take(':');
        const std::optional<int> read = cursor.Digits(2);
        if (!read || *read > 59) return std::nullopt;
        minutes = *read;
    }
    const int seconds = *hours * 3600 + minutes * 60;
    return sign == '-' ? -seconds : seconds;
}

std::optional<std::int64_t> ParseUnixSeconds(std::string_view text) {
    Cursor cursor(NumberText::Trim(text));
    const std::optional<int> year = cursor.Digits(4);
    if (!year || !cursor.Take('-')) return std::nullopt;
    const std::optional<int> month = cursor.Digits(2);
    if (!month || !cursor.Take('-')) return std::nullopt;
    const std::optional<int> day = cursor.Digits(2);
    if (!day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // The digit reads let through month 13 or 30 February; ok() rejects them by the calendar, leap
    // years included.
    if (!date.ok()) return std::nullopt;

    int hour = 0, minute = 0, second = 0, offset = 0;
    bool fraction = false;
    // A date alone skips this block and means 0:00 UTC of that day.
    if (cursor.TakeAny("Tt ")) {
        const std::optional<int> h = cursor.Digits(2);
        if (!h || *h > 23 || !cursor.Take(':')) return std::nullopt;
        const std::optional<int> m = cursor.Digits(2);
        if (!m || *m > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        if (cursor.Take(':')) {
            const std::optional<int> s = cursor.Digits(2);
            if (!s || *s > 59) return std::nullopt;
            second = *s;
            if (cursor.Take('.')) fraction = cursor.NonZeroFraction();
        }
        // A "Z" or the end of the text leaves the offset at 0; whatever else stands here has to
        // read as an offset.
        if (!cursor.TakeAny("Zz") && !cursor.AtEnd()) {
            const std::optional<int> east = ReadOffset(cursor);
            if (!east) return std::nullopt;
            offset = *east;
        }
    }
    // Text left over after a complete date or time makes the whole value unreadable.
    if (!cursor.AtEnd()) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // An offset east of UTC is ahead of it, so it is subtracted: "1970-01-02T09:00+09:00" is 86400
    // + 32400 - 32400 = 86400.
    return days * 86400 + hour * 3600 + minute * 60 + second - offset + (fraction ? 1 : 0);
}

}  // namespace

Asset<SeasonPassConfig> SeasonPassConfig::Load() {
    static const Asset<SeasonPassConfig> defaults = std::make_shared<const SeasonPassConfig>();
    static const std::string path(ResourcePath);  // read at every kill
    const Asset<SeasonPassConfig> loaded = ResourceManager::GetShared<SeasonPassConfig>(path);
    return loaded ? loaded : defaults;
}

SeasonPassConfig SeasonPassConfig::FromJson(const nlohmann::json& json) {
    SeasonPassConfig config;
    const std::string text = TextOf(json, "seasonId");
    // The name is a view into text, so text has to stay alive until the copy into SeasonId.
    const std::string_view name = NumberText::Trim(text);
    if (!name.empty()) config.SeasonId = std::string(name);
    config.EndUnixSeconds = ParseUnixSeconds(TextOf(json, "endUtc"));
    if (const nlohmann::json* redDot = Member(json, "redDot")) {
        config.RedDot = {
            .MissionClaimable = BoolOf(*redDot, "missionClaimable", false),
            .FreeTrackClaimable = BoolOf(*redDot, "freeTrackClaimable", false),
            .PaidTrackClaimableWhenOwned = BoolOf(*redDot, "paidTrackClaimableWhenOwned", false),
        };
    }
    return config;
}

}  // namespace quorbit

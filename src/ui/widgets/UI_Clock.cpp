/*
 * Turns server time into the text of a clock or a countdown. Update calls Refresh a few times a
 * second, and Refresh reads the server clock, drops the fraction and goes on only when the whole
 * second has changed. Countdown mode then asks TryCountdownText for a new text and raises the
 * completion event at the end. StartCycle clears what was remembered as shown, so a new target or
 * an enable draws at once.
 */
#include "ui/widgets/UI_Clock.h"

#include <algorithm>
#include <chrono>

#include "core/scene/TransformFinder.h"
#include "core/time/DurationText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/JsonFields.h"
#include "online/ServerClock.h"

namespace quorbit {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int64_t SecondsPerHour = 3600;
constexpr std::int64_t MicrosPerSecond = 1'000'000;

std::int64_t UnixMicros(halvicorn::UtcTime time) { return time.time_since_epoch().count(); }

// Whole seconds up to the next one: a target a fraction ahead is still a second away.
std::int64_t CeilSeconds(std::int64_t micros) {
    // Division truncates towards zero, which already rounds a negative value up. So 1.2 s gives 2
    // and -1.2 s gives -1.
    const std::int64_t whole = micros / MicrosPerSecond;
    return micros % MicrosPerSecond > 0 ? whole + 1 : whole;
}

std::int64_t FloorSeconds(std::int64_t micros) {
    // Truncation would round a negative value up, so -0.5 s has to be taken down to -1.
    const std::int64_t whole = micros / MicrosPerSecond;
    return micros % MicrosPerSecond < 0 ? whole - 1 : whole;
}

std::string LocalTimeText(std::int64_t unixSecond) {
    std::int64_t secondOfDay = (unixSecond + engine::WallClock::LocalOffsetSeconds()) % SecondsPerDay;
    // The remainder of a negative time is negative. Second -1 at offset 0 becomes 86399, shown as
    // 23:59:59.
    if (secondOfDay < 0) secondOfDay += SecondsPerDay;
    return engine::Format("{0:00}:{1:00}:{2:00}", secondOfDay / SecondsPerHour, secondOfDay % SecondsPerHour / 60,
                          secondOfDay % 60);
}

}  // namespace

void UI_Clock::SetCountdownTarget(std::int64_t targetUnix, UIClockCountdownFormat format) {
    _mode = UIClockMode::Countdown;
    _countdownFormat = format;
    _runtimeCountdownTargetUnix = targetUnix;
    StartCycle();
    // While disabled, only the target is stored; OnEnable then draws it.
    if (IsActiveAndEnabled()) Refresh();
}

void UI_Clock::Refresh() {
    if (!_clockText) return;
    // Set before the clock is read, so a failed read also waits out the interval instead of
    // retrying every frame.
    _nextRefreshAt = engine::Time::UnscaledTime() + RefreshIntervalSeconds;
    halvicorn::UtcTime now;
    if (!ServerClock::TryGetUtcNow(now)) {
        Show(UnavailableText);
        // Whatever showed before is gone from the screen: the first answer after the gap is shown at once.
        _displayedUnixSecond = None;
        _displayedCountdownUnit = None;
        // One request per gap: the flag is lowered again by the next successful read or by an
        // enable.
        if (!_synchronizationRequested) {
            _synchronizationRequested = true;
            ServerClock::RequestSynchronization();
        }
        return;
    }
    _synchronizationRequested = false;
    const std::int64_t second = FloorSeconds(UnixMicros(now));
    if (second == _displayedUnixSecond) return;
    _displayedUnixSecond = second;
    if (_mode == UIClockMode::CurrentLocalTime) {
        Show(LocalTimeText(second));
        return;
    }
    std::string text;
    const bool ended = TryCountdownText(now, text);
    // An empty text means the one on screen still holds.
    if (!text.empty()) Show(text);
    if (ended && !_completionRaised) {
        // Set before raising, because a handler may call SetCountdownTarget, which lowers the flag
        // for its new target. Setting it afterwards would suppress that target's completion.
        _completionRaised = true;
        countdownCompleted_.Raise();
    }
}

bool UI_Clock::TryCountdownText(halvicorn::UtcTime now, std::string& text) {
    text.clear();
    // A target set at run time takes precedence over the authored one. Both ways give the same
    // count: with the target at 100 and the time 98.4, 100 - 98 is 2, and 1.6 rounded up is 2.
    const std::int64_t remaining = _runtimeCountdownTargetUnix != None
                                       ? _runtimeCountdownTargetUnix - FloorSeconds(UnixMicros(now))
                                       : CeilSeconds(AuthoredTargetMicros() - UnixMicros(now));
    // With days and hours the unit is whole hours left, so 7199 and 3600 seconds are both 1 and
    // cause no redraw between them.
    const std::int64_t unit = _countdownFormat == UIClockCountdownFormat::DaysHours
                                  ? std::max<std::int64_t>(0, remaining) / SecondsPerHour
                                  : remaining;
    // Once the countdown is over the text is always produced, even if the unit has not changed.
    if (remaining <= 0 || unit != _displayedCountdownUnit) {
        _displayedCountdownUnit = unit;
        text = FormatCountdown(remaining, _countdownFormat);
    }
    return remaining <= 0;
}

std::string UI_Clock::FormatCountdown(std::int64_t remainingSeconds, UIClockCountdownFormat format) {
    remainingSeconds = std::max<std::int64_t>(0, remainingSeconds);
    // 90000 seconds gives "1D 01H".
    if (format == UIClockCountdownFormat::DaysHours)
        return engine::Format("{0}D {1:00}H", remainingSeconds / SecondsPerDay,
                              remainingSeconds % SecondsPerDay / SecondsPerHour);
    return DurationText::HoursMinutesSeconds(remainingSeconds, true);
}

void UI_Clock::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "clockTextName", _clockTextName);
    int mode = static_cast<int>(_mode);
    int format = static_cast<int>(_countdownFormat);
    engine::ui_fields::Read(fields, "mode", mode);
    engine::ui_fields::Read(fields, "countdownFormat", format);
    // Any number other than 1 falls back to the first choice, here and for the format.
    _mode = mode == 1 ? UIClockMode::Countdown : UIClockMode::CurrentLocalTime;
    _countdownFormat = format == 1 ? UIClockCountdownFormat::DaysHours : UIClockCountdownFormat::HoursMinutesSeconds;
    engine::ui_fields::Read(fields, "targetYear", _targetYear);
    engine::ui_fields::Read(fields, "targetMonth", _targetMonth);
    engine::ui_fields::Read(fields, "targetDay", _targetDay);
    engine::ui_fields::Read(fields, "targetHour", _targetHour);
    engine::ui_fields::Read(fields, "targetMinute", _targetMinute);
    engine::ui_fields::Read(fields, "targetSecond", _targetSecond);
    engine::ui_fields::Read(fields, "targetUtcOffsetHours", _targetUtcOffsetHours);
    _targetYear = std::clamp(_targetYear, 1, 9999);
    _targetMonth = std::clamp(_targetMonth, 1, 12);
    // The last day depends on the year and month, so those are clamped first. Day 31 in February
    // 2026 becomes 28.
    const std::chrono::year_month_day_last last{std::chrono::year(_targetYear) / std::chrono::month(_targetMonth) /
                                                std::chrono::last};
    _targetDay = std::clamp(_targetDay, 1, static_cast<int>(static_cast<unsigned>(last.day())));
}

void UI_Clock::Awake() {
    UIBase::Awake();
    _clockText = TransformFinder::TryComponent<halvicorn::UI_Text>(&GetGameObject(), _clockTextName);
    if (_clockText) return;
    engine::Log::Error("[UI_Clock] Required UI_Text '" + _clockTextName + "' is missing under '" +
                       GetGameObject().Name() + "'.");
    // Without its text the clock has nothing to drive, so it switches itself off.
    SetEnabled(false);
}

void UI_Clock::OnEnable() {
    UIBase::OnEnable();
    _synchronizationRequested = false;
    StartCycle();
    Refresh();
}

void UI_Clock::Update() {
    if (engine::Time::UnscaledTime() >= _nextRefreshAt) Refresh();
}

// Does not check the text itself; Refresh, its only caller, has already done so.
void UI_Clock::Show(std::string_view text) { _clockText->SetText(std::string(text)); }

// None matches no real second or unit, so the next Refresh draws even within the same second. The
// run-time target is left alone and survives a disable and enable.
void UI_Clock::StartCycle() {
    _displayedUnixSecond = None;
    _displayedCountdownUnit = None;
    _completionRaised = false;
    _nextRefreshAt = 0;
}

std::int64_t UI_Clock::AuthoredTargetMicros() const {
    const std::chrono::sys_days day{std::chrono::year(_targetYear) / std::chrono::month(_targetMonth) /
                                    std::chrono::day(_targetDay)};
    const std::int64_t wallSeconds = day.time_since_epoch().count() * SecondsPerDay + _targetHour * SecondsPerHour +
                                     _targetMinute * 60 + _targetSecond;
    // Local time minus its offset is UTC: 23:59:59 at +9 is 14:59:59 UTC. The date is valid here
    // because SetFields has clamped it.
    return (wallSeconds - std::int64_t{_targetUtcOffsetHours} * SecondsPerHour) * MicrosPerSecond;
}

ENGINE_REGISTER_COMPONENT(UI_Clock, "UI_Clock");

}  // namespace quorbit

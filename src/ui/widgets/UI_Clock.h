#pragma once
// A clock text: the current local time, or a countdown to a target, both read from the trusted server
// clock so that moving the device clock changes nothing. Without server time it shows "--:--:--" and asks
// for one synchronisation. The text is the child "txtClock" (authored name) and changes at most once a
// second, a days-and-hours countdown only when its hour count changes. CountdownCompleted is raised once per
// target when the countdown ends.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "framework/idle/UtcCalendar.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

enum class UIClockMode { CurrentLocalTime = 0, Countdown = 1 };
enum class UIClockCountdownFormat { HoursMinutesSeconds = 0, DaysHours = 1 };

class UI_Clock final : public halvicorn::UIBase {
public:
    static constexpr std::string_view UnavailableText = "--:--:--";
    // Unscaled seconds between looks at the clock.
    static constexpr double RefreshIntervalSeconds = 0.25;

    // Counts down to the Unix second in the format from now on; the completion can be raised again.
    void SetCountdownTarget(std::int64_t targetUnix, UIClockCountdownFormat format);
    engine::Event<>& CountdownCompleted() { return countdownCompleted_; }

    // Shows the time now when it is due to change (see above).
    void Refresh();
    // The text for the remaining time when it changes; true once the countdown has ended.
    bool TryCountdownText(halvicorn::UtcTime now, std::string& text);
    // "hh:mm:ss" with hours not capped, or "dD hhH"; below 0 counts as 0.
    static std::string FormatCountdown(std::int64_t remainingSeconds, UIClockCountdownFormat format);

    // Fields: clockTextName, mode, countdownFormat (numbers), targetYear, targetMonth, targetDay, targetHour,
    // targetMinute, targetSecond and targetUtcOffsetHours; year, month and day are clamped to a real date.
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    static constexpr std::int64_t None = std::numeric_limits<std::int64_t>::min();

    void Show(std::string_view text);
    void StartCycle();
    // The authored wall-clock target at its UTC offset, in Unix microseconds.
    std::int64_t AuthoredTargetMicros() const;

    std::string _clockTextName = "txtClock";
    UIClockMode _mode = UIClockMode::CurrentLocalTime;
    UIClockCountdownFormat _countdownFormat = UIClockCountdownFormat::HoursMinutesSeconds;
    int _targetYear = 2026;
    int _targetMonth = 12;
    int _targetDay = 31;
    int _targetHour = 23;
    int _targetMinute = 59;
    int _targetSecond = 59;
    int _targetUtcOffsetHours = 9;

    engine::Ref<halvicorn::UI_Text> _clockText;
    std::int64_t _displayedUnixSecond = None;
    bool _synchronizationRequested = false;
    double _nextRefreshAt = 0;
    std::int64_t _runtimeCountdownTargetUnix = None;
    std::int64_t _displayedCountdownUnit = None;
    bool _completionRaised = false;
    engine::Event<> countdownCompleted_;
};

}  // namespace quorbit

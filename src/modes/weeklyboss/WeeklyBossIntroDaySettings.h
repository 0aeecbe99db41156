#pragma once
// One tower day's intro tuning, an entry of the intro profile: where and how small the boss starts, how far
// it overshoots, how it turns, and how long it takes to reveal and settle. Reads clamp what was authored.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "modes/weeklyboss/WeeklyBossIntroStyle.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class WeeklyBossIntroDaySettings {
public:
    // Fields under their stored names ("_day", "_style", "_startOffsetCells", ...); missing ones keep the
    // defaults, enumerations are their numbers.
    static WeeklyBossIntroDaySettings FromJson(const nlohmann::json& json);

    WeeklyBossTowerDay Day() const { return day_; }
    WeeklyBossIntroStyle Style() const { return style_; }
    // In cells from the boss's place.
    engine::Vector2 StartOffsetCells() const { return startOffsetCells_; }
    // Negative components read as 0.
    engine::Vector2 StartScale() const;
    // Components below 0.01 read as 0.01.
    engine::Vector2 OvershootScale() const;
    // Degrees.
    float StartRotation() const { return startRotation_; }
    float IntroSpinDegrees() const { return introSpinDegrees_; }
    // Seconds, at least 0.01.
    float RevealDuration() const;
    float SettleDuration() const;

private:
    WeeklyBossTowerDay day_ = WeeklyBossTowerDay::Monday;
    WeeklyBossIntroStyle style_ = WeeklyBossIntroStyle::CoreMaterialize;
    engine::Vector2 startOffsetCells_{};
    engine::Vector2 startScale_{0.08f, 0.08f};
    engine::Vector2 overshootScale_{1.08f, 1.08f};
    float startRotation_ = 0;
    float introSpinDegrees_ = 0;
    float revealDuration_ = 0.65f;
    float settleDuration_ = 0.18f;
};

}  // namespace quorbit

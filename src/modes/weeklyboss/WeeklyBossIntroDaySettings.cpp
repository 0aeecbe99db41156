/*
 * Loads one day's intro tuning from JSON and hands it out with limits applied. FromJson stores the
 * values as authored, and the limits are applied on each read, so the stored fields may lie
 * outside them. Code that needs a usable scale or duration must go through the getters.
 */
#include "modes/weeklyboss/WeeklyBossIntroDaySettings.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

namespace F = ThemeAssetFields;

namespace {

// Keeps durations above zero, because the easing code divides elapsed time by them.
constexpr float MinimumDuration = 0.01f;
constexpr float MinimumOvershoot = 0.01f;

}  // namespace

// Each field's current default is passed as its own fallback, so the initialisers in the class are
// the only place where defaults are set.
WeeklyBossIntroDaySettings WeeklyBossIntroDaySettings::FromJson(const nlohmann::json& json) {
    WeeklyBossIntroDaySettings settings;
    settings.day_ = F::Enum(json, "_day", settings.day_);
    settings.style_ = F::Enum(json, "_style", settings.style_);
    settings.startOffsetCells_ = F::Vector2(json, "_startOffsetCells", settings.startOffsetCells_);
    settings.startScale_ = F::Vector2(json, "_startScale", settings.startScale_);
    settings.overshootScale_ = F::Vector2(json, "_overshootScale", settings.overshootScale_);
    settings.startRotation_ = F::Float(json, "_startRotation", settings.startRotation_);
    settings.introSpinDegrees_ = F::Float(json, "_introSpinDegrees", settings.introSpinDegrees_);
    settings.revealDuration_ = F::Float(json, "_revealDuration", settings.revealDuration_);
    settings.settleDuration_ = F::Float(json, "_settleDuration", settings.settleDuration_);
    return settings;
}

// Each axis is limited by itself, so (-0.5, 0.2) reads as (0, 0.2).
engine::Vector2 WeeklyBossIntroDaySettings::StartScale() const {
    return {std::max(0.0f, startScale_.x), std::max(0.0f, startScale_.y)};
}

engine::Vector2 WeeklyBossIntroDaySettings::OvershootScale() const {
    return {std::max(MinimumOvershoot, overshootScale_.x), std::max(MinimumOvershoot, overshootScale_.y)};
}

float WeeklyBossIntroDaySettings::RevealDuration() const { return std::max(MinimumDuration, revealDuration_); }
float WeeklyBossIntroDaySettings::SettleDuration() const { return std::max(MinimumDuration, settleDuration_); }

}  // namespace quorbit

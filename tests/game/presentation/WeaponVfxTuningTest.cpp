/*
 * Checks how weapon effect tuning is read from JSON and turned into scales, paths, palettes and
 * laser timings. The tests build a WeaponVfxTuning from inline JSON, then either let it modify a
 * projectile's effect settings or query it by weapon type and grade. Much of the checking concerns
 * fallbacks: absent entries, short arrays, non-positive numbers and grades beyond the authored
 * range. The laser timing tests also work on the timing values directly, without any asset.
 */
#include "presentation/WeaponVfxTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorbit {
namespace {

using nlohmann::json;

void ExpectVector(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// The grade is first cut to the ceiling, and the ceiling itself to XXX, then used as an index
// counted from D at 0. SSS under S therefore reads index 4 of the ten elements, which is 5. An
// index past the end, or an element of zero or less, yields the neutral factor 1.
TEST(WeaponVfxTuningEntry, GradeScaleClampsTheGradeUnderItsCeilingAndIgnoresNonPositiveElements) {
    const std::vector<float> three{1, 1.1f, 1.2f};
    std::vector<float> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* label;
        const std::vector<float>* scales;
        WeaponGrade grade;
        WeaponGrade ceiling;
        float expected;
    };
    const std::vector<float> none;
    const std::vector<float> nonPositive{0, -2};
    const Case cases[] = {
        {"ZZ under XXX is index 9, past a short array", &three, WeaponGrade::ZZ, WeaponGrade::XXX, 1},
        {"ZZ under XXX with ten elements", &ten, WeaponGrade::ZZ, WeaponGrade::XXX, 10},
        {"SSS under S uses the S element", &ten, WeaponGrade::SSS, WeaponGrade::S, 5},
        {"a ceiling above XXX is XXX", &ten, WeaponGrade::ZZZ, WeaponGrade::ZZZ, 10},
        {"in range", &three, WeaponGrade::C, WeaponGrade::XXX, 1.1f},
        {"zero element", &nonPositive, WeaponGrade::D, WeaponGrade::XXX, 1},
        {"negative element", &nonPositive, WeaponGrade::C, WeaponGrade::XXX, 1},
        {"no array", &none, WeaponGrade::A, WeaponGrade::XXX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FLOAT_EQ(WeaponVfxTuningEntry::GradeScale(*c.scales, c.grade, c.ceiling), c.expected);
    }
    // Index 3 is the element for A. NaN is passed through instead of being replaced by 1 as a
    // non-positive element is. The change comes after the loop because the cases point at this
    // same vector.
    ten[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(WeaponVfxTuningEntry::GradeScale(ten, WeaponGrade::A, WeaponGrade::XXX)));
}

// Wraps a single entry in the asset's layout; json::array keeps the list a list even with one
// element.
WeaponVfxTuning TuningOf(json entry) { return WeaponVfxTuning::FromJson(json{{"_entries", json::array({entry})}}); }

// A shot's scale is ShotScale times the grade factor, with the width multiplier on x alone. In the
// first case {1, 2, 1} with width 1.5 and grade factor 2 gives {3, 4, 2}. Bursts ignore the width
// and leave the trail multiplier as it was. The grade factor is dropped for missile and explode
// bursts and for laser shots.
TEST(WeaponVfxTuning, ApplyScalesShotsAndBurstsByGradeExceptWhereTheGradeIsDropped) {
    struct Case {
        const char* label;
        json entry;
        ProjectileVisualStyle style;
        WeaponGrade grade;
        engine::Vector3 scale;
        float trail;
        const char* path;
    };
    const Case cases[] = {
        {"shot: width and grade factor",
         {{"Type", 0}, {"ShotScale", {1, 2, 1}}, {"ShotWidthMultiplier", 1.5}, {"ProjectileGradeScales", {2}}},
         ProjectileVisualStyle::Shot,
         WeaponGrade::D,
         {3, 4, 2},
         1,
         "Prefab/Old"},
        {"missile burst drops the grade factor",
         {{"Type", 4}, {"BurstScale", {2, 2, 2}}, {"ImpactGradeScales", {1.5}}, {"BurstVfxPath", "Vfx/Boom"}},
         ProjectileVisualStyle::Burst,
         WeaponGrade::D,
         {2, 2, 2},
         7,
         "Vfx/Boom"},
        {"explode burst drops it too",
         {{"Type", 3}, {"BurstScale", {2, 2, 2}}, {"ImpactGradeScales", {1.5}}},
         ProjectileVisualStyle::Burst,
         WeaponGrade::D,
         {2, 2, 2},
         7,
         "Prefab/Old"},
        {"laser shot drops it",
         {{"Type", 5}, {"ShotScale", {1, 1, 1}}, {"ProjectileGradeScales", {3}}, {"ShotTrailLengthMultiplier", 2}},
         ProjectileVisualStyle::Shot,
         WeaponGrade::D,
         {1, 1, 1},
         2,
         "Prefab/Old"},
        {"pierce burst keeps it, no width on bursts",
         {{"Type", 2}, {"BurstScale", {1, 1, 1}}, {"ImpactGradeScales", {1.5}}, {"ShotWidthMultiplier", 4}},
         ProjectileVisualStyle::Burst,
         WeaponGrade::D,
         {1.5f, 1.5f, 1.5f},
         7,
         "Prefab/Old"},
        {"zero shot scale still sets the trail",
         {{"Type", 0}, {"ShotVfxPath", " "}, {"ProjectileGradeScales", {2}}},
         ProjectileVisualStyle::Shot,
         WeaponGrade::D,
         {9, 9, 9},
         1,
         "Prefab/Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The starting values differ from what the entries author, so an expected 9, 7 or
        // Prefab/Old means the field was left untouched. That is the outcome for a missing scale
        // and for a missing or blank path.
        ProjectileExternalVfx config{.Style = c.style,
                                     .ExternalVfxPath = "Prefab/Old",
                                     .ExternalVfxScale = {9, 9, 9},
                                     .ExternalTrailLengthMultiplier = 7};
        // The weapon type is taken from the case's own entry so that the lookup finds it. Every
        // case must have a Type key, since reading an absent key of a const json object is
        // undefined.
        TuningOf(c.entry).Apply(config, static_cast<WeaponType>(c.entry["Type"].get<int>()), c.grade);
        ExpectVector(config.ExternalVfxScale, c.scale);
        EXPECT_FLOAT_EQ(config.ExternalTrailLengthMultiplier, c.trail);
        EXPECT_EQ(config.ExternalVfxPath, c.path);
    }
}

TEST(WeaponVfxTuning, ApplyLeavesBeamsAndTypesWithoutAnEntryAlone) {
    // The entry would change both path and scale of a laser shot, so the beam below stays as it
    // was only because of its style.
    const WeaponVfxTuning tuning = TuningOf({{"Type", 5}, {"ShotScale", {2, 2, 2}}, {"ShotVfxPath", "Vfx/Laser"}});
    const ProjectileExternalVfx original{.Style = ProjectileVisualStyle::Beam,
                                         .ExternalVfxPath = "Old",
                                         .ExternalVfxScale = {9, 9, 9},
                                         .ExternalTrailLengthMultiplier = 7};
    ProjectileExternalVfx beam = original;
    tuning.Apply(beam, WeaponType::Laser, WeaponGrade::S);
    // Here the style is one that gets tuned, but the tuning holds no Spread entry.
    ProjectileExternalVfx untuned = original;
    untuned.Style = ProjectileVisualStyle::Shot;
    tuning.Apply(untuned, WeaponType::Spread, WeaponGrade::S);
    for (const ProjectileExternalVfx& config : {beam, untuned}) {
        EXPECT_EQ(config.ExternalVfxPath, "Old");
        ExpectVector(config.ExternalVfxScale, {9, 9, 9});
        EXPECT_FLOAT_EQ(config.ExternalTrailLengthMultiplier, 7);
    }
}

TEST(WeaponVfxTuning, QueriesFallBackWithoutAnEntry) {
    // Type 1 appears twice with opposite burst flags to show which entry counts. Type 5 has an
    // entry with some values left out or unusable, and Pierce has no entry at all.
    const WeaponVfxTuning tuning =
        WeaponVfxTuning::FromJson(json{{"_entries",
                                        {{{"Type", 1},
                                          {"EnableBurstVfx", false},
                                          {"ShotVfxPath", "Vfx/Spread"},
                                          {"BurstRadiusVisualScale", 0.9},
                                          {"MuzzleGradeScales", {1, 1, 1, 1, 4, 6, 7, 8, 9, 10}}},
                                         {{"Type", 1}, {"EnableBurstVfx", true}},
                                         {{"Type", 5}, {"MuzzleGradeScales", {3}}, {"BurstRadiusVisualScale", -1}}}}});
    // Without an entry bursts stay enabled; they have to be switched off explicitly.
    EXPECT_TRUE(tuning.BurstEnabled(WeaponType::Pierce));
    EXPECT_FALSE(tuning.BurstEnabled(WeaponType::Spread));  // the first entry of the type
    EXPECT_TRUE(tuning.HasShotVfx(WeaponType::Spread));
    EXPECT_FALSE(tuning.HasShotVfx(WeaponType::Laser));
    EXPECT_FLOAT_EQ(tuning.BurstRadiusVisualScale(WeaponType::Spread), 0.9f);
    // A negative stored scale gets the same 0.6 as a type without an entry.
    EXPECT_FLOAT_EQ(tuning.BurstRadiusVisualScale(WeaponType::Laser), 0.6f);
    EXPECT_FLOAT_EQ(tuning.BurstRadiusVisualScale(WeaponType::Pierce), 0.6f);
    // Muzzle flashes stop growing at S: SSS reads index 4, which holds 4, where a higher index
    // would give 6 or more.
    EXPECT_FLOAT_EQ(tuning.MuzzleScale(WeaponType::Spread, WeaponGrade::SSS), 4);
    // The authored factor 3 is ignored, because the laser's muzzle takes no grade factor.
    EXPECT_FLOAT_EQ(tuning.MuzzleScale(WeaponType::Laser, WeaponGrade::D), 1);
    EXPECT_FLOAT_EQ(tuning.MuzzleScale(WeaponType::Pierce, WeaponGrade::S), 1);
}

TEST(WeaponVfxTuning, PaletteIsTheAuthoredEntryElseComputedFromTheGradeColour) {
    // Grade 4 is S, by the same count from D at 0 that indexes the scale arrays.
    const WeaponVfxTuning tuning = WeaponVfxTuning::FromJson(
        json{{"_gradePalettes", {{{"Grade", 4}, {"Energy", {0.1, 0.2, 0.3, 1}}, {"Emission", 3}}}}});
    EXPECT_TRUE(tuning.HasPalette(WeaponGrade::S));
    EXPECT_FLOAT_EQ(tuning.Palette(WeaponGrade::S).Emission, 3);
    EXPECT_FLOAT_EQ(tuning.Palette(WeaponGrade::S).Energy.g, 0.2f);

    EXPECT_FALSE(tuning.HasPalette(WeaponGrade::ZZZ));
    const WeaponVfxGradePaletteEntry zzz = tuning.Palette(WeaponGrade::ZZZ);
    // The grade's base colour, from which the expected blends below are worked out.
    const engine::Color c = engine::Color::FromBytes(0x33, 0x37, 0x88);
    EXPECT_EQ(zzz.Grade, WeaponGrade::ZZZ);
    EXPECT_FLOAT_EQ(zzz.Emission, 1.8f);
    EXPECT_FLOAT_EQ(zzz.Energy.r, c.r);
    EXPECT_FLOAT_EQ(zzz.Energy.b, c.b);
    // Each computed colour moves the base part of the way to a target: glow 28% and core 72%
    // towards white, accent 32% towards a colour with green 0.82 and blue 0.3. For red 0x33, which
    // is 0.2, the glow is 0.2 + 0.8 * 0.28 = 0.424.
    EXPECT_FLOAT_EQ(zzz.Glow.r, c.r + (1 - c.r) * 0.28f);
    EXPECT_FLOAT_EQ(zzz.Core.g, c.g + (1 - c.g) * 0.72f);
    EXPECT_FLOAT_EQ(zzz.Accent.g, c.g + (0.82f - c.g) * 0.32f);
    EXPECT_FLOAT_EQ(zzz.Accent.b, c.b + (0.3f - c.b) * 0.32f);
    EXPECT_FLOAT_EQ(zzz.Accent.a, 1);
    // A value outside the enum gives opaque white; the four channels at 1 add up to 4.
    const engine::Color outside = WeaponVfxGradePaletteEntry::GradeColor(static_cast<WeaponGrade>(13));
    EXPECT_FLOAT_EQ(outside.r + outside.g + outside.b + outside.a, 4);
}

TEST(WeaponLaserTiming, SanitizedOrdersThePulsesAndFloorsTheTimes) {
    // Each delay is raised to at least the one before it, so 0.1 and then 0.05 both become 0.3.
    // The beam times cannot go below zero, except the hold, which keeps at least 0.01.
    const WeaponLaserTiming t = WeaponLaserTiming{0.3f, 0.1f, 0.05f, -1, -1, 0, -1}.Sanitized();
    EXPECT_FLOAT_EQ(t.ChargePulseOneDelay, 0.3f);
    EXPECT_FLOAT_EQ(t.ChargePulseTwoDelay, 0.3f);
    EXPECT_FLOAT_EQ(t.ReleaseDelay, 0.3f);
    EXPECT_FLOAT_EQ(t.BeamTelegraphTime, 0);
    EXPECT_FLOAT_EQ(t.BeamExpandTime, 0);
    EXPECT_FLOAT_EQ(t.BeamHoldTime, 0.01f);
    EXPECT_FLOAT_EQ(t.BeamCollapseTime, 0);
    // The asset's timing is read through the same floors.
    const WeaponVfxTuning tuning = WeaponVfxTuning::FromJson(json{
        {"_laserTiming", {{"ReleaseDelay", -3}, {"BeamHoldTime", 0}}}, {"_ricochetTiming", {{"BounceDelay", -1}}}});
    // The pulse delays are absent from the JSON and keep their defaults, so a release of -3 is
    // lifted to the second pulse at 0.12 rather than to zero.
    EXPECT_FLOAT_EQ(tuning.LaserTiming().ReleaseDelay, 0.12f);
    EXPECT_FLOAT_EQ(tuning.LaserTiming().BeamHoldTime, 0.01f);
    EXPECT_FLOAT_EQ(tuning.RicochetTiming(), 0);
    // A missing bounce delay takes the default 0.08, unlike the negative one above, which is
    // raised to 0.
    EXPECT_FLOAT_EQ(WeaponVfxTuning::FromJson(json::object()).RicochetTiming(), 0.08f);
}

TEST(WeaponLaserTiming, FitVisualDurationStretchesTheDefaultsToTheAskedTotal) {
    const WeaponLaserTiming defaults = WeaponLaserTiming::Default();
    EXPECT_FLOAT_EQ(defaults.TotalDuration(), 0.52f);
    EXPECT_FLOAT_EQ(defaults.DamageDelay(), 0.06f);
    const WeaponLaserTiming fitted = defaults.FitVisualDuration(0.8f);
    // All the times share one factor, about 1.54 here, which keeps their proportions: the release
    // moves from 0.18 to about 0.277 and the hold from 0.16 to about 0.246.
    const float k = 0.8f / 0.52f;
    // The total is compared with a tolerance because rounding in the scaled parts adds up.
    EXPECT_NEAR(fitted.TotalDuration(), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(fitted.ChargePulseOneDelay, 0.06f * k);
    EXPECT_FLOAT_EQ(fitted.ReleaseDelay, 0.18f * k);
    EXPECT_FLOAT_EQ(fitted.BeamHoldTime, 0.16f * k);
    // A tiny duration is lifted by the floors, not scaled below them.
    const WeaponLaserTiming tiny = defaults.FitVisualDuration(0);
    EXPECT_FLOAT_EQ(tiny.ReleaseDelay, 0.01f);
    EXPECT_FLOAT_EQ(tiny.BeamHoldTime, 0.01f);
}

}  // namespace
}  // namespace quorbit

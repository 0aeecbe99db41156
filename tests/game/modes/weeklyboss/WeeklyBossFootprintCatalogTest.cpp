/*
 * Pins, for each day of the week, a five by five cell mask and the hit geometry that goes with it.
 * One parameterised test runs over seven rows of literal values and ties the catalog's queries
 * together: a part's hit radius must equal the day's coverage times the radius scale of the cell
 * with the same index. The remaining tests cover Monday's larger centre cell, the order in which
 * parts are numbered, and the exception for a day number out of range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"

namespace quorbit {
namespace {

using engine::Vector2;
using Catalog = WeeklyBossFootprintCatalog;

// One day's expected values. RadiusScale applies to the day's occupied cells apart from Monday's
// {2, 2}, and an Envelope written as {} expects a value-initialised vector.
struct DayGeometry {
    WeeklyBossTowerDay Day;
    int Cells;
    float Coverage;
    Vector2 RadiusScale;
    float AnchorInset;
    Vector2 Envelope;
};

class WeeklyBossFootprintDay : public testing::TestWithParam<DayGeometry> {};

TEST_P(WeeklyBossFootprintDay, IsAValidFiveByFiveMaskWithItsHitGeometry) {
    const DayGeometry& day = GetParam();
    const CombatCellMask& mask = Catalog::For(day.Day);
    EXPECT_TRUE(Catalog::IsValid(day.Day));
    EXPECT_EQ(mask.Columns(), 5);
    EXPECT_EQ(mask.Rows(), 5);
    EXPECT_EQ(mask.OccupiedCellCount(), day.Cells);
    EXPECT_EQ(Catalog::ExpectedCellCount(day.Day), day.Cells);
    EXPECT_FLOAT_EQ(Catalog::DefensiveHitCoverage(day.Day), day.Coverage);
    EXPECT_FLOAT_EQ(Catalog::RicochetImpactAnchorInset(day.Day), day.AnchorInset);
    EXPECT_EQ(Catalog::HitEnvelopeRadiusScale(day.Day), day.Envelope);

    const auto scales = Catalog::HitRadiusScales(day.Day);
    // Has to be fatal: the loop below uses the same index on the mask's cells, so a size mismatch
    // could read past their end.
    ASSERT_EQ(static_cast<int>(scales.size()), day.Cells);
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const MaskCell cell = mask.Cells()[i];
        // Monday's centre has a scale of its own, 0.52 instead of the row's 0.46, which a separate
        // test checks.
        if (day.Day != WeeklyBossTowerDay::Monday || cell != MaskCell{2, 2}) {
            EXPECT_EQ(Catalog::RadiusScale(day.Day, cell), day.RadiusScale);
        }
        // The scale comes from the catalog rather than the row, so Monday's centre is held to the
        // product too. For Tuesday this gives 0.82 x 0.48 = 0.3936 across and 0.82 x 0.4 = 0.328
        // up.
        EXPECT_FLOAT_EQ(scales[i].x, day.Coverage * Catalog::RadiusScale(day.Day, cell).x) << "part " << i;
        EXPECT_FLOAT_EQ(scales[i].y, day.Coverage * Catalog::RadiusScale(day.Day, cell).y) << "part " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDay, WeeklyBossFootprintDay,
    testing::Values(DayGeometry{WeeklyBossTowerDay::Monday, 9, 0.78f, {0.46f, 0.46f}, 0.68f, {0.46f, 0.46f}},
                    DayGeometry{WeeklyBossTowerDay::Tuesday, 11, 0.82f, {0.48f, 0.4f}, 0.3f, {}},
                    DayGeometry{WeeklyBossTowerDay::Wednesday, 5, 0.84f, {0.38f, 0.52f}, 0.18f, {}},
                    DayGeometry{WeeklyBossTowerDay::Thursday, 8, 0.8f, {0.48f, 0.46f}, 0.48f, {}},
                    DayGeometry{WeeklyBossTowerDay::Friday, 3, 0.84f, {0.46f, 0.46f}, 0.0f, {}},
                    DayGeometry{WeeklyBossTowerDay::Saturday, 4, 0.8f, {0.5f, 0.5f}, 0.58f, {0.46f, 0.46f}},
                    DayGeometry{WeeklyBossTowerDay::Sunday, 15, 0.82f, {0.48f, 0.46f}, 0.28f, {}}));

TEST(WeeklyBossFootprintCatalog, MondaysCoreCellIsLargerThanItsRing) {
    const CombatCellMask& mask = Catalog::For(WeeklyBossTowerDay::Monday);
    // Reading order: the top row's three cells, then the middle row's, whose second is the core.
    ASSERT_EQ(mask.Cells()[4], (MaskCell{2, 2}));
    EXPECT_EQ(Catalog::RadiusScale(WeeklyBossTowerDay::Monday, {2, 2}), (Vector2{0.52f, 0.52f}));
    EXPECT_FLOAT_EQ(Catalog::HitRadiusScales(WeeklyBossTowerDay::Monday)[4].x, 0.78f * 0.52f);
    EXPECT_FLOAT_EQ(Catalog::HitRadiusScales(WeeklyBossTowerDay::Monday)[3].x, 0.78f * 0.46f);
}

// Friday's cells lie on a diagonal, so no two share a row or column and a flipped row axis or
// reversed numbering changes the result. Row 4 is the top, hence {0, 4} comes first.
TEST(WeeklyBossFootprintCatalog, NumbersPartsInReadingOrderWithRowsCountedFromTheBottom) {
    const CombatCellMask& friday = Catalog::For(WeeklyBossTowerDay::Friday);
    ASSERT_EQ(friday.OccupiedCellCount(), 3);
    EXPECT_EQ(friday.Cells()[0], (MaskCell{0, 4}));
    EXPECT_EQ(friday.Cells()[1], (MaskCell{2, 2}));
    EXPECT_EQ(friday.Cells()[2], (MaskCell{4, 0}));
}

TEST(WeeklyBossFootprintCatalog, RefusesADayOutsideTheWeek) {
    // 0 and 8 sit just outside the valid 1 to 7, and -1 covers a negative index.
    for (const int number : {0, 8, -1}) {
        const auto day = static_cast<WeeklyBossTowerDay>(number);
        EXPECT_THROW(Catalog::For(day), std::out_of_range) << number;
        EXPECT_THROW(Catalog::ExpectedCellCount(day), std::out_of_range) << number;
        // Even the validity query throws here; false is not its answer for an unknown day.
        EXPECT_THROW(Catalog::IsValid(day), std::out_of_range) << number;
        EXPECT_THROW(Catalog::HitRadiusScales(day), std::out_of_range) << number;
        EXPECT_THROW(Catalog::DefensiveHitCoverage(day), std::out_of_range) << number;
        EXPECT_THROW(Catalog::RadiusScale(day, {2, 2}), std::out_of_range) << number;
        EXPECT_THROW(Catalog::RicochetImpactAnchorInset(day), std::out_of_range) << number;
        EXPECT_THROW(Catalog::HitEnvelopeRadiusScale(day), std::out_of_range) << number;
    }
}

}  // namespace
}  // namespace quorbit

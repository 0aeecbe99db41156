/*
 * Holds a fixed table with one boss footprint per tower day and answers questions about its cells
 * and hit sizes. Plain numbers are read straight from the table through Of, while masks and
 * per-part radii come from a Geometry built on first use and kept from then on. Both paths turn
 * the day into an index with IndexOf, which is where a bad day throws. The order of the table, of
 * the masks and of the radius lists must therefore stay the same.
 */
#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorbit {

namespace {

struct Footprint {
    std::array<const char*, 5> Rows;
    // Entered by hand beside the rows so that IsValid can compare it with the mask's own count;
    // change both together.
    int ExpectedCells;
    float Coverage;
    engine::Vector2 RadiusScale;
    // Monday's core cell is drawn larger than its ring.
    engine::Vector2 CenterCellRadiusScale;
    float AnchorInset;
    engine::Vector2 Envelope;
};

// The middle of the 5 × 5 grid, the one cell that may have its own radius scale.
constexpr MaskCell CenterCell{2, 2};

// In day order from Monday. Monday's ring cells get a hit radius of 0.46 × 0.78 = 0.3588 cells and
// its core 0.52 × 0.78 = 0.4056; the other days repeat one scale for both.
constexpr std::array<Footprint, 7> Footprints{{
    {{"00000", "01110", "01110", "01110", "00000"}, 9, 0.78f, {0.46f, 0.46f}, {0.52f, 0.52f}, 0.68f, {0.46f, 0.46f}},
    {{"00000", "11111", "10101", "10101", "00000"}, 11, 0.82f, {0.48f, 0.4f}, {0.48f, 0.4f}, 0.3f, {}},
    {{"00100", "00100", "00100", "00100", "00100"}, 5, 0.84f, {0.38f, 0.52f}, {0.38f, 0.52f}, 0.18f, {}},
    {{"00000", "01110", "01110", "01010", "00000"}, 8, 0.8f, {0.48f, 0.46f}, {0.48f, 0.46f}, 0.48f, {}},
    {{"10000", "00000", "00100", "00000", "00001"}, 3, 0.84f, {0.46f, 0.46f}, {0.46f, 0.46f}, 0.0f, {}},
    {{"00000", "01100", "01100", "00000", "00000"}, 4, 0.8f, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.58f, {0.46f, 0.46f}},
    {{"01110", "01110", "01110", "01110", "01110"}, 15, 0.82f, {0.48f, 0.46f}, {0.48f, 0.46f}, 0.28f, {}},
}};

// Days count from 1, so Monday is entry 0 and Sunday entry 6. The range is checked on the signed
// number, before the conversion could wrap a 0 or negative day.
std::size_t IndexOf(WeeklyBossTowerDay day) {
    const int number = static_cast<int>(day);
    if (number < 1 || number > static_cast<int>(Footprints.size())) throw std::out_of_range("day");
    return static_cast<std::size_t>(number - 1);
}

const Footprint& Of(WeeklyBossTowerDay day) { return Footprints[IndexOf(day)]; }

engine::Vector2 CellRadiusScale(const Footprint& footprint, MaskCell cell) {
    return cell == CenterCell ? footprint.CenterCellRadiusScale : footprint.RadiusScale;
}

// Built once: the masks and the part radii are read for every battle and every hit-shape build.
struct Geometry {
    std::vector<CombatCellMask> Masks;
    std::array<std::vector<engine::Vector2>, 7> PartRadiusScales;

    Geometry() {
        for (std::size_t d = 0; d < Footprints.size(); ++d) {
            const Footprint& footprint = Footprints[d];
            const std::vector<std::string> rows(footprint.Rows.begin(), footprint.Rows.end());
            // This reference is good only until the next emplace_back may move the masks, so it is
            // not kept beyond this pass.
            const CombatCellMask& mask = Masks.emplace_back(CombatCellMask::FromRows(rows));
            // Radii are appended in the order of the mask's cells, which makes a part's number its
            // index in the list.
            for (const MaskCell cell : mask.Cells())
                PartRadiusScales[d].push_back(CellRadiusScale(footprint, cell) * footprint.Coverage);
        }
    }
};

const Geometry& Built() {
    static const Geometry geometry;
    return geometry;
}

}  // namespace

const CombatCellMask& WeeklyBossFootprintCatalog::For(WeeklyBossTowerDay day) { return Built().Masks[IndexOf(day)]; }

int WeeklyBossFootprintCatalog::ExpectedCellCount(WeeklyBossTowerDay day) { return Of(day).ExpectedCells; }

bool WeeklyBossFootprintCatalog::IsValid(WeeklyBossTowerDay day) {
    const CombatCellMask& mask = For(day);
    return mask.Columns() == WeeklyBossRules::FootprintColumns && mask.Rows() == WeeklyBossRules::FootprintRows &&
           mask.OccupiedCellCount() == ExpectedCellCount(day);
}

std::span<const engine::Vector2> WeeklyBossFootprintCatalog::HitRadiusScales(WeeklyBossTowerDay day) {
    return Built().PartRadiusScales[IndexOf(day)];
}

float WeeklyBossFootprintCatalog::DefensiveHitCoverage(WeeklyBossTowerDay day) { return Of(day).Coverage; }

// The cell is not checked against the mask: an empty cell also gets a scale.
engine::Vector2 WeeklyBossFootprintCatalog::RadiusScale(WeeklyBossTowerDay day, MaskCell cell) {
    return CellRadiusScale(Of(day), cell);
}

float WeeklyBossFootprintCatalog::RicochetImpactAnchorInset(WeeklyBossTowerDay day) { return Of(day).AnchorInset; }

engine::Vector2 WeeklyBossFootprintCatalog::HitEnvelopeRadiusScale(WeeklyBossTowerDay day) { return Of(day).Envelope; }

}  // namespace quorbit

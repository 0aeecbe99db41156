/*
 * Sets each shelf's tally for the play beside the counts of the player's own gestures, pairing the
 * two by the shelf's index.
 */
#include "EquipmentSummary.h"

namespace quorbit {
namespace {

std::string Counted(const EquipmentCounts& counts, bool slots) {
    return std::to_string(counts.drawn) + " drawn, " + std::to_string(counts.merged) + " merged" +
           (slots ? ", " + std::to_string(counts.equipped) + " equipped" : "");
}

}  // namespace

std::string EquipmentLines(const PlayTally& tally, const EquipmentPlayer* player) {
    std::string lines;
    const auto& shelves = EquipmentShelves();
    for (std::size_t shelf = 0; shelf < shelves.size(); ++shelf) {
        const bool slots = shelves[shelf].slots > 0;
        const EquipmentCounts& all = tally.Equipment()[shelf];
        lines += std::string(shelves[shelf].noun) + ": ";
        if (all == EquipmentCounts{}) {
            lines += slots ? "none drawn, merged or equipped\n" : "none drawn or merged\n";
            continue;
        }
        // The player's numbers are spelled out only when they differ from the tally: medals with 3
        // drawn and 1 merged in all, but 2 and 1 by the player, read "medals: 3 drawn, 1 merged, 2
        // drawn, 1 merged by taps".
        const std::string byTaps = !player ? "none by taps (hands off)"
                                   : player->Counts()[shelf] == all
                                       ? "all by taps"
                                       : Counted(player->Counts()[shelf], slots) + " by taps";
        lines += Counted(all, slots) + ", " + byTaps + '\n';
    }
    return lines;
}

}  // namespace quorbit

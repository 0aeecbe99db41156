// How the play's player tells draws, merges and equips apart from the items before and after a gesture.
#include "EquipmentShelves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbit {
namespace {

using Items = std::vector<ShelfItem>;
using enum WeaponGrade;

// One comparison: the items before and after a gesture and the counts that follow from the
// difference. Counts left out of a case are expected to be zero.
struct ChangeCase {
    std::string name;
    Items before;
    Items after;
    EquipmentCounts counts;
};

TEST(EquipmentShelvesTest, ChangesCountDrawsMergesAndEquipsFromTheItems) {
    const ShelfItem starter{1, D, true};
    // Items are matched by number, not position. In "a draw and a merge", D items 2 and 3 are gone
    // and C item 4 has come, which is the merge; that leaves item 5 as new, which is the draw.
    // When item 2 takes the place of the starter, only the item that became equipped counts, not
    // the one that went back.
    const std::vector<ChangeCase> cases{
        {"nothing changed", {starter, {2, D, false}}, {starter, {2, D, false}}, {}},
        {"a draw", {starter}, {starter, {2, D, false}}, {.drawn = 1}},
        {"two draws", {starter}, {starter, {2, D, false}, {3, D, false}}, {.drawn = 2}},
        {"a merge: two gone, one of the next grade come",
         {starter, {2, D, false}, {3, D, false}},
         {starter, {4, C, false}},
         {.merged = 1}},
        {"an equip into an empty slot", {starter, {2, C, false}}, {starter, {2, C, true}}, {.equipped = 1}},
        {"an equip over a lower grade, which goes back to the inventory",
         {starter, {2, C, false}},
         {{1, D, false}, {2, C, true}},
         {.equipped = 1}},
        {"a moved cell is no change", {starter, {2, D, false}, {3, C, false}},
         {starter, {3, C, false}, {2, D, false}}, {}},
        {"an item gone alone is no merge", {starter, {2, D, false}}, {starter}, {}},
        {"a draw and a merge", {starter, {2, D, false}, {3, D, false}},
         {starter, {4, C, false}, {5, D, false}},
         {.drawn = 1, .merged = 1}},
        {"a drawn item equipped at once counts as both", {}, {{1, D, true}}, {.drawn = 1, .equipped = 1}},
    };
    for (const ChangeCase& change : cases) {
        SCOPED_TRACE(change.name);
        const EquipmentCounts counts = Changes(change.before, change.after);
        // Compared one by one, so that a failure shows which count is wrong.
        EXPECT_EQ(counts.drawn, change.counts.drawn);
        EXPECT_EQ(counts.merged, change.counts.merged);
        EXPECT_EQ(counts.equipped, change.counts.equipped);
    }
}

}  // namespace
}  // namespace quorbit

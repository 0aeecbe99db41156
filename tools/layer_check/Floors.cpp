/*
 * Numbers the declared floors, places files on them by path, and tallies includes between floors
 * into a printable table. A floor's number is its position in two parallel lists, and it also
 * indexes the rows and columns of the counts. Direction is judged by step, not by number, so
 * floors sharing a step are never above one another.
 */
#include "Floors.h"

#include <algorithm>
#include <iomanip>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace layer_check {

Floors::Floors(const std::vector<std::string>& steps) {
    // The steps "core" and "online+store" give floors 0, 1 and 2 the step values 0, 1 and 1.
    for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
        std::istringstream floors(steps[step]);
        for (std::string name; std::getline(floors, name, '+');) {
            names_.push_back(name);
            steps_.push_back(step);
        }
    }
}

std::optional<int> Floors::Find(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return std::nullopt;
    return static_cast<int>(found - names_.begin());
}

std::optional<Place> PlaceOf(const fs::path& file, const Floors& floors) {
    auto part = file.begin();
    const std::string top = part->string();
    if (top != "src") return Place{top, std::nullopt};
    // A file directly in src/ has no floor folder at all.
    if (std::distance(file.begin(), file.end()) < 3) return std::nullopt;
    const std::string folder = (++part)->string();
    const std::optional<int> floor = floors.Find(folder);
    if (!floor) return std::nullopt;
    return Place{folder, floor};
}

bool PointsUp(const Floors& floors, const Place& from, const Place& to) {
    // This test comes first because a source with no floor may include anything, even a target
    // that has none either.
    if (!from.floor) return false;
    return !to.floor || floors.PointsUp(*from.floor, *to.floor);
}

// Only a reference is kept, so the floors must outlive the matrix.
FloorMatrix::FloorMatrix(const Floors& floors)
    : floors_(floors), counts_(floors.Count(), std::vector<int>(floors.Count(), 0)) {}

bool FloorMatrix::BothWays(int a, int b) const {
    return a != b && floors_.ShareStep(a, b) && counts_[a][b] > 0 && counts_[b][a] > 0;
}

// BothWays is symmetric, so a mutual pair is marked in both of its cells.
bool FloorMatrix::Wrong(int from, int to) const {
    return counts_[from][to] > 0 && (floors_.PointsUp(from, to) || BothWays(from, to));
}

// Columns are numbered as the rows so the table stays narrow; an empty cell is a dot so the few
// marked ones stand out.
void FloorMatrix::Print(std::ostream& out) const {
    const int count = floors_.Count();
    std::size_t nameWidth = 0;
    // Starting from the floor count leaves room for the column numbers too; a largest value of 120
    // gives cells of width 4.
    int largest = count;
    for (int row = 0; row < count; ++row) {
        nameWidth = std::max(nameWidth, floors_.Name(row).size());
        largest = std::max(largest, *std::max_element(counts_[row].begin(), counts_[row].end()));
    }
    const int cellWidth = static_cast<int>(std::to_string(largest).size()) + 1;
    const int indexWidth = static_cast<int>(std::to_string(count).size());

    out << "includes from each floor (row) into each floor (column), ! where one points the wrong way:\n";
    out << std::setw(indexWidth + 1 + static_cast<int>(nameWidth)) << "";
    // The trailing space stands where the rows put their mark, which keeps the columns aligned.
    for (int column = 0; column < count; ++column) out << std::setw(cellWidth) << column + 1 << ' ';
    out << '\n';
    for (int row = 0; row < count; ++row) {
        out << std::setw(indexWidth) << row + 1 << ' ' << std::left << std::setw(static_cast<int>(nameWidth))
            << floors_.Name(row) << std::right;
        for (int column = 0; column < count; ++column) {
            const int cell = counts_[row][column];
            out << std::setw(cellWidth) << (cell == 0 ? "." : std::to_string(cell)) << (Wrong(row, column) ? '!' : ' ');
        }
        out << '\n';
    }
}

}  // namespace layer_check

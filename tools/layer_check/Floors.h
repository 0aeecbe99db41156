// The floors under src/ in their declared order, where a file sits among them, and the matrix of
// includes between them that a failed check prints.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

// Floors bottom to top; floors named in one step ("online+store") share it.
class Floors {
public:
    explicit Floors(const std::vector<std::string>& steps);

    int Count() const { return static_cast<int>(names_.size()); }
    const std::string& Name(int floor) const { return names_[floor]; }
    std::optional<int> Find(std::string_view name) const;
    bool PointsUp(int from, int to) const { return steps_[to] > steps_[from]; }
    bool ShareStep(int a, int b) const { return steps_[a] == steps_[b]; }

private:
    std::vector<std::string> names_;
    std::vector<int> steps_;
};

struct Place {
    std::string folder;        // the top folder under src/, or apps, tests, bench
    std::optional<int> floor;  // none for apps, tests and bench, which sit above every floor
};

// Where a file relative to the project root sits; none for a file under src/ that no floor claims.
std::optional<Place> PlaceOf(const std::filesystem::path& file, const Floors& floors);

// A floor includes its own step and those below; apps, tests and bench include anything, and nothing
// under src/ includes them.
bool PointsUp(const Floors& floors, const Place& from, const Place& to);

// Includes counted from each floor (row) into each floor (column).
class FloorMatrix {
public:
    explicit FloorMatrix(const Floors& floors);

    void Count(int from, int to) { counts_[from][to] += 1; }
    // Two floors of one step may lean on each other one way only.
    bool BothWays(int a, int b) const;
    void Print(std::ostream& out) const;

private:
    bool Wrong(int from, int to) const;

    const Floors& floors_;
    std::vector<std::vector<int>> counts_;
};

}  // namespace layer_check

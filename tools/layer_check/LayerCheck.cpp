// Checks the include graph of the sources against the floors declared bottom to top: every quoted
// include from a floor points into its own floor or a lower step (apps, tests and bench sit above every
// floor), two floors of one step never include each other both ways, and no file includes itself through
// others. Prints every violation and the matrix of includes between floors, and exits 1 when there is one.
//
// Usage: layer_check <project root> <step>...   where a step is a floor, or floors joined by "+"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Floors.h"

namespace fs = std::filesystem;

using layer_check::FloorMatrix;
using layer_check::Floors;
using layer_check::Place;
using layer_check::PlaceOf;
using layer_check::PointsUp;

namespace {

struct Include {
    fs::path target;  // relative to the project root
    int line;
};

// Quoted includes resolved as the build does: beside the file, then from src/, then from tests/.
// Includes that resolve to nothing of ours (third-party headers) are left out.
std::vector<Include> IncludesOf(const fs::path& root, const fs::path& file) {
    static const std::regex directive(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (!std::regex_search(text, match, directive)) continue;
        for (const fs::path& base : {file.parent_path(), fs::path("src"), fs::path("tests")}) {
            const fs::path candidate = (base / match[1].str()).lexically_normal();
            if (fs::is_regular_file(root / candidate)) {
                found.push_back({candidate, line});
                break;
            }
        }
    }
    return found;
}

std::vector<fs::path> SourcesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* top : {"src", "apps", "tests", "bench"}) {
        if (!fs::is_directory(root / top)) continue;
        for (auto it = fs::recursive_directory_iterator(root / top); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path& path = it->path();
            // Small source trees that tests read as data, such as this check's own faults.
            if (path == root / "tests" / "fixtures") {
                it.disable_recursion_pending();
                continue;
            }
            const auto& entry = *it;
            if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp"))
                files.push_back(fs::relative(path, root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One cycle of the graph as its nodes in order, the first repeated at the end; none when acyclic.
template <typename Node>
std::optional<std::vector<Node>> FindCycle(const std::map<Node, std::set<Node>>& edges) {
    enum class Mark { Open, Done };
    std::map<Node, Mark> marks;
    std::vector<Node> path;
    std::optional<std::vector<Node>> cycle;
    const auto visit = [&](const auto& self, const Node& node) -> void {
        marks[node] = Mark::Open;
        path.push_back(node);
        if (const auto out = edges.find(node); out != edges.end()) {
            for (const Node& next : out->second) {
                if (cycle) return;
                const auto mark = marks.find(next);
                if (mark == marks.end()) {
                    self(self, next);
                } else if (mark->second == Mark::Open) {
                    cycle.emplace(std::find(path.begin(), path.end(), next), path.end());
                    cycle->push_back(next);
                }
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
    };
    for (const auto& [node, out] : edges)
        if (!cycle && !marks.contains(node)) visit(visit, node);
    return cycle;
}

template <typename Node>
std::string Joined(const std::vector<Node>& nodes) {
    std::string text;
    for (const Node& node : nodes) text += (text.empty() ? "" : " -> ") + fs::path(node).generic_string();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: layer_check <project root> <step>...   (a step is a floor, or floors joined by +)\n";
        return 2;
    }
    const fs::path root = argv[1];
    const Floors floors(std::vector<std::string>(argv + 2, argv + argc));
    int violations = 0;
    const auto report = [&](const std::string& message) {
        std::cout << message << '\n';
        ++violations;
    };

    FloorMatrix matrix(floors);
    std::map<fs::path, std::set<fs::path>> fileEdges;
    // The first include from one floor into another of its step, to name both ways of a pair.
    std::map<std::pair<int, int>, std::string> firstAcross;
    for (const fs::path& file : SourcesUnder(root)) {
        const std::optional<Place> from = PlaceOf(file, floors);
        if (!from) {
            report(file.generic_string() + ": its folder under src/ belongs to no floor");
            continue;
        }
        fileEdges[file];
        for (const Include& include : IncludesOf(root, file)) {
            fileEdges[file].insert(include.target);
            const std::optional<Place> to = PlaceOf(include.target, floors);
            if (!to) continue;  // reported as a file of its own
            const std::string where = file.generic_string() + ":" + std::to_string(include.line);
            const std::string target = include.target.generic_string();
            if (PointsUp(floors, *from, *to))
                report(where + ": " + from->folder + " includes " + to->folder + " (" + target + ")");
            if (!from->floor || !to->floor) continue;
            matrix.Count(*from->floor, *to->floor);
            if (from->floor != to->floor && floors.ShareStep(*from->floor, *to->floor))
                firstAcross.try_emplace({*from->floor, *to->floor}, where + " includes " + target);
        }
    }
    for (int a = 0; a < floors.Count(); ++a)
        for (int b = a + 1; b < floors.Count(); ++b)
            if (matrix.BothWays(a, b))
                report(floors.Name(a) + " and " + floors.Name(b) + " include each other: " + firstAcross.at({a, b}) +
                       ", " + firstAcross.at({b, a}));
    if (const auto cycle = FindCycle(fileEdges)) report("include cycle: " + Joined(*cycle));

    if (violations > 0) {
        matrix.Print(std::cout);
        return 1;
    }
    std::cout << "floors: every include points down, no cycle\n";
    return 0;
}

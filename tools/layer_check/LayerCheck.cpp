// Checks the include graph of the sources against the layers: every quoted include points down
// (engine ← platform ← framework ← core ← subsystems ← root ← apps, tests and bench), the subsystems
// include each other without a cycle between their units (a subsystem's sub-folder, such as field/targets,
// or the files directly in a subsystem folder) through includes across subsystems, and no file includes
// itself through others. Prints every violation and exits 1 when there is one.
//
// Usage: layer_check <project root> <subsystem folder>...

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { Engine, Platform, Framework, Core, Subsystem, Root, Top };

constexpr std::array<std::string_view, 7> LayerNames{"engine",    "platform", "framework",       "core",
                                                     "subsystem", "root",     "apps/tests/bench"};

struct Place {
    Layer layer;
    std::string folder;  // the top folder under src/, or apps, tests, bench
    std::string unit;    // for a subsystem: its folder, or folder/sub-folder for a file below one
};

struct Include {
    fs::path target;  // relative to the project root
    int line;
};

// Where a file relative to the project root sits; none for a folder under src/ that no layer claims.
std::optional<Place> PlaceOf(const fs::path& file, const std::set<std::string>& subsystems) {
    auto part = file.begin();
    const std::string top = part->string();
    if (top != "src") return Place{Layer::Top, top};
    const std::string folder = (++part)->string();
    if (folder == "engine") return Place{Layer::Engine, folder};
    if (folder == "platform") return Place{Layer::Platform, folder};
    if (folder == "framework") return Place{Layer::Framework, folder};
    if (folder == "core") return Place{Layer::Core, folder};
    if (folder == "root") return Place{Layer::Root, folder};
    if (!subsystems.contains(folder)) return std::nullopt;
    // A subsystem's sub-folders are units of their own: the field's targets may use the actors'
    // presentation while the actors use the field's combat geometry.
    const auto sub = std::next(part);
    const bool belowSubFolder = sub != file.end() && std::next(sub) != file.end();
    return Place{Layer::Subsystem, folder, belowSubFolder ? folder + "/" + sub->string() : folder};
}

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

// A layer may include its own and every layer below; the subsystems may also include each other.
bool MayInclude(const Place& from, const Place& to) { return to.layer <= from.layer; }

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
    if (argc < 2) {
        std::cerr << "usage: layer_check <project root> <subsystem folder>...\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::set<std::string> subsystems(argv + 2, argv + argc);
    int violations = 0;
    const auto report = [&](const std::string& message) {
        std::cout << message << '\n';
        ++violations;
    };

    std::map<fs::path, std::set<fs::path>> fileEdges;
    std::map<std::string, std::set<std::string>> subsystemEdges;
    for (const fs::path& file : SourcesUnder(root)) {
        const std::optional<Place> from = PlaceOf(file, subsystems);
        if (!from) {
            report(file.generic_string() + ": its folder under src/ belongs to no layer");
            continue;
        }
        fileEdges[file];
        for (const Include& include : IncludesOf(root, file)) {
            fileEdges[file].insert(include.target);
            const std::optional<Place> to = PlaceOf(include.target, subsystems);
            if (!to) continue;  // reported as a file of its own
            if (!MayInclude(*from, *to))
                report(file.generic_string() + ":" + std::to_string(include.line) + ": " +
                       std::string(LayerNames[static_cast<int>(from->layer)]) + " includes " +
                       std::string(LayerNames[static_cast<int>(to->layer)]) + " (" + include.target.generic_string() +
                       ")");
            if (from->layer == Layer::Subsystem && to->layer == Layer::Subsystem && from->folder != to->folder)
                subsystemEdges[from->unit].insert(to->unit);
        }
    }
    if (const auto cycle = FindCycle(fileEdges)) report("include cycle: " + Joined(*cycle));
    if (const auto cycle = FindCycle(subsystemEdges)) report("subsystem units include each other: " + Joined(*cycle));

    if (violations == 0) std::cout << "layers: every include points down, no cycle\n";
    return violations == 0 ? 0 : 1;
}

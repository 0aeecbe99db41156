/*
 * Builds a binary tree of bounds into one array and walks it with a small fixed stack instead of
 * recursion. Build copies the items, lets BuildNode permute order_ so that each leaf owns a
 * contiguous run, then copies the bounds in that order, so a leaf's scan reads them in sequence.
 * Both queries start at node 0, drop a subtree once its bounds fail the test, and turn leaf
 * positions back into item indices through order_. They answer for the items as they were at the
 * last Build.
 */
#include "engine/physics2d/detail/BoundsTree.h"

#include <algorithm>
#include <numeric>

namespace engine::detail {
namespace {

constexpr int kLeafSize = 4;
// Pending nodes on a walk: one per level and one more; median splits keep levels near log2 of the count.
constexpr int kMaxDepth = 64;

}  // namespace

void BoundsTree::Build(std::span<const Bounds2D> items) {
    items_.assign(items.begin(), items.end());
    centers_.clear();
    for (const Bounds2D& item : items) centers_.push_back(item.Center());
    nodes_.clear();
    order_.resize(items.size());
    std::iota(order_.begin(), order_.end(), 0);
    // BuildNode needs at least one item; an empty list leaves no nodes, which both queries check
    // before reading node 0.
    if (!items.empty()) BuildNode(0, static_cast<int>(items.size()));
    leafItems_.clear();
    for (const int item : order_) leafItems_.push_back(items_[item]);
}

int BoundsTree::BuildNode(int first, int count) {
    // The node is reached by index throughout, since the recursive calls grow nodes_ and may move
    // it.
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    const auto begin = order_.begin() + first;
    const auto end = begin + count;
    Bounds2D bounds = items_[*begin];
    Bounds2D centers{centers_[*begin], centers_[*begin]};
    for (auto it = begin + 1; it != end; ++it) {
        bounds = Bounds2D::Union(bounds, items_[*it]);
        centers = Bounds2D::Union(centers, {centers_[*it], centers_[*it]});
    }
    nodes_[index].bounds = bounds;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const bool alongX = centers.max.x - centers.min.x >= centers.max.y - centers.min.y;
    // Splitting by count, not position, ends the recursion even when all centres coincide: 9 items
    // become 4 and 5, and the 5 become 2 and 3.
    const int half = count / 2;
    if (alongX)
        std::nth_element(begin, begin + half, end, [&](int a, int b) { return centers_[a].x < centers_[b].x; });
    else
        std::nth_element(begin, begin + half, end, [&](int a, int b) { return centers_[a].y < centers_[b].y; });
    BuildNode(first, half);
    const int second = BuildNode(first + half, count - half);
    nodes_[index].second = second;
    return index;
}

void BoundsTree::Overlapping(const Bounds2D& query, std::vector<int>& found) const {
    found.clear();
    if (nodes_.empty()) return;
    int stack[kMaxDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const int index = stack[--depth];
        const Node& node = nodes_[index];
        if (!node.bounds.Overlaps(query)) continue;
        if (node.count == 0) {
            stack[depth++] = node.second;
            stack[depth++] = index + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i)
            if (leafItems_[i].Overlaps(query)) found.push_back(order_[i]);
    }
    // Leaves are met in tree order, so the indices need sorting to come out ascending.
    std::sort(found.begin(), found.end());
}

void BoundsTree::Crossed(const Ray2D& ray, float radius, float distance,
                         const std::function<float(int item)>& visit) const {
    if (nodes_.empty() || !ray.Entry(nodes_[0].bounds.Grown(radius), distance)) return;
    float limit = distance;
    struct Pending {
        int node;
        float entry;
    };
    Pending stack[kMaxDepth];
    int depth = 0;
    stack[depth++] = {0, 0};
    while (depth > 0) {
        const Pending pending = stack[--depth];
        // The limit may have dropped since this node was pushed: a subtree entered at 7 is skipped
        // once a visit has returned 5.
        if (pending.entry > limit) continue;
        const Node& node = nodes_[pending.node];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (ray.Entry(leafItems_[i].Grown(radius), limit)) limit = std::min(limit, visit(order_[i]));
            continue;
        }
        // The farther child goes on the stack first, so the nearer is searched first.
        const int children[2] = {pending.node + 1, node.second};
        std::optional<float> entries[2];
        for (int c = 0; c < 2; ++c) entries[c] = ray.Entry(nodes_[children[c]].bounds.Grown(radius), limit);
        const int nearer = entries[1] && (!entries[0] || *entries[1] < *entries[0]) ? 1 : 0;
        if (entries[1 - nearer]) stack[depth++] = {children[1 - nearer], *entries[1 - nearer]};
        if (entries[nearer]) stack[depth++] = {children[nearer], *entries[nearer]};
    }
}

}  // namespace engine::detail

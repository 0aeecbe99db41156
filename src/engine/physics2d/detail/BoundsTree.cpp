#include "engine/physics2d/detail/BoundsTree.h"

#include <algorithm>
#include <numeric>

namespace engine::detail {
namespace {

constexpr int kLeafSize = 4;

}  // namespace

void BoundsTree::Build(std::span<const Bounds2D> items) {
    items_.assign(items.begin(), items.end());
    centers_.clear();
    for (const Bounds2D& item : items) centers_.push_back(item.Center());
    nodes_.clear();
    order_.resize(items.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (!items.empty()) BuildNode(0, static_cast<int>(items.size()));
}

int BoundsTree::BuildNode(int first, int count) {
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

template <class Test>
void BoundsTree::Collect(Test test, std::vector<int>& found) const {
    found.clear();
    if (nodes_.empty()) return;
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes_[stack[--depth]];
        if (!test(node.bounds)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (test(items_[order_[i]])) found.push_back(order_[i]);
            continue;
        }
        const int self = static_cast<int>(&node - nodes_.data());
        stack[depth++] = node.second;
        stack[depth++] = self + 1;
    }
    std::sort(found.begin(), found.end());
}

void BoundsTree::Overlapping(const Bounds2D& query, std::vector<int>& found) const {
    Collect([&](const Bounds2D& bounds) { return bounds.Overlaps(query); }, found);
}

void BoundsTree::Crossed(Vector2 origin, Vector2 unit, float radius, float distance, std::vector<int>& found) const {
    const Segment2D segment(origin, unit, distance);
    Collect([&](const Bounds2D& bounds) { return segment.Crosses(bounds.Grown(radius)); }, found);
}

}  // namespace engine::detail

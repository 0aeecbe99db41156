#include "engine/physics2d/detail/BoundsTree.h"

#include <algorithm>
#include <numeric>

namespace engine::detail {
namespace {

constexpr int kLeafSize = 4;

}  // namespace

void BoundsTree::Build(std::span<const Bounds2D> items) {
    items_.assign(items.begin(), items.end());
    nodes_.clear();
    order_.resize(items.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (!items.empty()) BuildNode(0, static_cast<int>(items.size()));
}

int BoundsTree::BuildNode(int first, int count) {
    const std::vector<Bounds2D>& items = items_;
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    const auto begin = order_.begin() + first;
    const auto end = begin + count;
    Bounds2D bounds = items[*begin];
    Bounds2D centers{bounds.Center(), bounds.Center()};
    for (auto it = begin + 1; it != end; ++it) {
        bounds = Bounds2D::Union(bounds, items[*it]);
        centers = Bounds2D::Union(centers, {items[*it].Center(), items[*it].Center()});
    }
    nodes_[index].bounds = bounds;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const bool alongX = centers.max.x - centers.min.x >= centers.max.y - centers.min.y;
    const int half = count / 2;
    std::nth_element(begin, begin + half, end, [&](int a, int b) {
        return alongX ? items[a].Center().x < items[b].Center().x : items[a].Center().y < items[b].Center().y;
    });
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
    Collect([&](const Bounds2D& bounds) { return bounds.Grown(radius).Crossed(origin, unit, distance); }, found);
}

}  // namespace engine::detail

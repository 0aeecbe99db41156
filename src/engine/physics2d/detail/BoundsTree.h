#pragma once
// A bounding volume hierarchy over a list of bounds, built in one pass: each node splits its
// items at the median along its longer side, so any spread of positions and sizes stays shallow.

#include <functional>
#include <span>
#include <vector>

#include "engine/physics2d/detail/Bounds2D.h"

namespace engine::detail {

class BoundsTree {
public:
    void Build(std::span<const Bounds2D> items);

    // Indices of the items whose bounds overlap the query, ascending.
    void Overlapping(const Bounds2D& query, std::vector<int>& found) const;
    // Visits the items whose bounds, grown by the radius, the ray enters within the distance, nearer
    // parts of the tree first. The visit returns the distance beyond which no more are wanted: the
    // nearest hit so far to stop early, or the distance itself to see them all.
    void Crossed(const Ray2D& ray, float radius, float distance, const std::function<float(int item)>& visit) const;

private:
    struct Node {
        Bounds2D bounds;
        int first = 0;   // a leaf's items: order_[first, first + count)
        int count = 0;   // 0 for an inner node
        int second = 0;  // an inner node's second child; its first child follows it
    };

    int BuildNode(int first, int count);

    std::vector<Bounds2D> items_;
    std::vector<Vector2> centers_;
    std::vector<Node> nodes_;
    std::vector<int> order_;           // item indices, each leaf's together
    std::vector<Bounds2D> leafItems_;  // the items' bounds in that order
};

}  // namespace engine::detail

#pragma once
// A bounding volume hierarchy over a list of bounds, built in one pass: each node splits its
// items at the median along its longer side, so any spread of positions and sizes stays shallow.

#include <span>
#include <vector>

#include "engine/physics2d/detail/Bounds2D.h"

namespace engine::detail {

class BoundsTree {
public:
    void Build(std::span<const Bounds2D> items);

    // Indices of the items whose bounds overlap the query, ascending.
    void Overlapping(const Bounds2D& query, std::vector<int>& found) const;
    // Indices of the items whose bounds, grown by the radius, the segment meets, ascending.
    void Crossed(Vector2 origin, Vector2 unit, float radius, float distance, std::vector<int>& found) const;

private:
    struct Node {
        Bounds2D bounds;
        int first = 0;   // a leaf's items: order_[first, first + count)
        int count = 0;   // 0 for an inner node
        int second = 0;  // an inner node's second child; its first child follows it
    };

    int BuildNode(int first, int count);
    template <class Test>
    void Collect(Test test, std::vector<int>& found) const;

    std::vector<Bounds2D> items_;
    std::vector<Vector2> centers_;
    std::vector<Node> nodes_;
    std::vector<int> order_;
};

}  // namespace engine::detail

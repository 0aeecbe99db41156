/*
 * Answers overlap and cast queries by testing each enabled collider in turn, keeping no index or
 * other state between calls.
 */
#include "engine/physics2d/detail/BruteForceQueries.h"

#include <algorithm>
#include <ranges>

#include "engine/physics2d/detail/ShapeQueries.h"

namespace engine::detail {

std::vector<Collider2D*> BruteForceOverlapping(const Shape2D& query, std::uint32_t layerMask, bool firstOnly) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : std::views::values(Collider2D::Active())) {
        // The mask comes first, so a collider on an unseen layer never has its world shape
        // computed.
        if (!InMask(*collider, layerMask) || !Overlaps(collider->WorldShape(), query)) continue;
        found.push_back(collider);
        if (firstOnly) break;
    }
    return found;
}

std::vector<RaycastHit2D> BruteForceCast(const Cast2D& cast) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* collider : std::views::values(Collider2D::Active())) {
        if (!InMask(*collider, cast.layerMask)) continue;
        if (const auto hit = CastHit(*collider, collider->WorldShape(), cast)) hits.push_back(*hit);
    }
    // The sort is stable, so hits at equal distances stay in enable order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::detail

/*
 * Answers overlap and cast queries in two stages: the collider index narrows the field by bounds,
 * then the layer mask and an exact shape test decide. Overlap queries share one path that hands
 * each match to a callback, which chooses between stopping at the first and collecting all. Rays
 * and circle casts share another, a ray being a circle of radius 0. The overlap path reuses static
 * buffers between calls, so overlap queries must run one at a time.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/detail/ColliderHits.h"
#include "engine/physics2d/detail/ColliderIndex.h"
#include "engine/physics2d/detail/ShapeQueries.h"

namespace engine {
namespace {

// Reused by every overlap query, which calls no code that could query again.
std::vector<int>& Candidates() {
    static std::vector<int> candidates;
    return candidates;
}

// Only the colliders whose bounds meet the query's are tested, in enable order. Calls found(collider)
// for each overlapping one until it returns false. The shape goes first: the index holds it, while
// the layer is read from the collider.
template <class Query, class Found>
void Overlapping(const Query& query, std::uint32_t layerMask, Found&& found) {
    detail::ColliderIndex& index = detail::ColliderIndex::Current();
    std::vector<int>& candidates = Candidates();
    // The query's shape is turned into bounds of the same kind as the colliders', and the
    // candidates come back as positions in the index's entries.
    index.Overlapping(detail::Bounds2D::Of(query), candidates);
    for (const int i : candidates) {
        const detail::IndexedCollider& entry = index.Entries()[i];
        if (detail::InMask(*entry.collider, layerMask) && detail::Overlaps(entry.shape, query) &&
            !found(entry.collider))
            return;
    }
}

// Returning false ends the search at the first match, which is the collider enabled earliest
// because candidates come in enable order. No match leaves the nullptr.
template <class Query>
Collider2D* FirstOverlapping(const Query& query, std::uint32_t layerMask) {
    Collider2D* first = nullptr;
    Overlapping(query, layerMask, [&](Collider2D* collider) {
        first = collider;
        return false;
    });
    return first;
}

template <class Query>
std::vector<Collider2D*> AllOverlapping(const Query& query, std::uint32_t layerMask) {
    // Gathers into a buffer that keeps its capacity between calls; the caller gets its own copy,
    // so a later query cannot change a list already returned.
    static std::vector<Collider2D*> all;
    all.clear();
    Overlapping(query, layerMask, [&](Collider2D* collider) {
        all.push_back(collider);
        return true;
    });
    return {all.begin(), all.end()};
}

// Only the colliders whose bounds the cast enters are swept; for the nearest hit, none beyond it.
// Hits at the same distance keep the enable order.
std::vector<RaycastHit2D> Cast(Vector2 origin, float radius, Vector2 direction, float distance, std::uint32_t layerMask,
                               bool nearestOnly) {
    const auto cast = detail::Cast2D::Make(origin, radius, direction, distance, layerMask);
    // Without a usable cast the result is an empty list, which Nearest turns into nullopt.
    if (!cast) return {};
    detail::ColliderIndex& index = detail::ColliderIndex::Current();
    struct Found {
        int entry;
        RaycastHit2D hit;
        // The entry number breaks ties, so the order is fully determined: hits at distance 2 from
        // entries 5 and 3 come out as 3, then 5.
        bool operator<(const Found& other) const {
            return hit.distance != other.hit.distance ? hit.distance < other.hit.distance : entry < other.entry;
        }
    };
    std::vector<Found> found;
    const detail::Ray2D ray(cast->origin, cast->unit);
    index.Crossed(ray, cast->radius, cast->distance, [&](int i) {
        const detail::IndexedCollider& entry = index.Entries()[i];
        if (!detail::InMask(*entry.collider, layerMask)) return cast->distance;
        if (const auto hit = detail::CastHit(*entry.collider, entry.shape, *cast)) {
            const Found candidate{i, *hit};
            // For the nearest hit, found holds at most one element, replaced only by a candidate
            // that sorts before it. The colliders may therefore be visited in any order, and a tie
            // still goes to the lower entry.
            if (!nearestOnly)
                found.push_back(candidate);
            else if (found.empty() || candidate < found.front())
                found.assign(1, candidate);
        }
        // Tells the index how far the search still needs to reach. With a best hit at 3 on a cast
        // of length 10, a nearest-only search answers 3, while one that wants all hits keeps
        // answering 10.
        return nearestOnly && !found.empty() ? found.front().hit.distance : cast->distance;
    });
    // Hits are gathered in the order the index visits them, so the distance order has to be made
    // here.
    std::sort(found.begin(), found.end());
    std::vector<RaycastHit2D> hits;
    for (const Found& f : found) hits.push_back(f.hit);
    return hits;
}

std::optional<RaycastHit2D> Nearest(Vector2 origin, float radius, Vector2 direction, float distance,
                                    std::uint32_t layerMask) {
    const auto hits = Cast(origin, radius, direction, distance, layerMask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    // A point is a circle of radius 0, so it needs no shape test of its own.
    return FirstOverlapping(Circle2D{point, 0}, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    // A negative radius becomes 0, which makes the query a point test at the centre.
    return FirstOverlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
    return AllOverlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::uint32_t layerMask) {
    return FirstOverlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask) {
    return AllOverlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask);
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               std::uint32_t layerMask) {
    return Nearest(origin, 0, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return Cast(origin, 0, direction, distance, layerMask, false);
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                  std::uint32_t layerMask) {
    return Nearest(origin, radius, direction, distance, layerMask);
}

}  // namespace engine

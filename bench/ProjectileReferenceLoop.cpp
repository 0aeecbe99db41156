/*
 * Steps a fixed number of shots through a field of resting circles, with the state in parallel
 * arrays. Construction lays out the targets and sorts them into grid cells once; the ticks only
 * read that grid. A tick tops up the waiting shots, fires those whose delay has run out, then
 * moves the live ones. A shot that hits or reaches the end of its path stands still for the linger
 * time, and the tick after its release replaces it.
 */
#include "ProjectileReferenceLoop.h"

#include <algorithm>
#include <cmath>

namespace bench_support {
namespace {

// Target count, radii, speed, delay and reach repeat the values in ProjectileSystemBench.cpp;
// changing one side only would make the ratios compare different work.
constexpr int kTargets = 500;
constexpr float kTargetRadius = 0.2f;
constexpr float kShotRadius = 0.12f;
constexpr float kSpeed = 18;
constexpr float kDuration = 0.18f;
constexpr float kMinDuration = 0.12f;
constexpr float kMaxDuration = 3;
constexpr float kLinger = 0.5f;  // max(linger 0.5, trail 0 + 0.18)
constexpr float kFireDelay = 0.05f;
constexpr float kReach = 40;

}  // namespace

ProjectileReferenceLoop::ProjectileReferenceLoop() {
    for (int i = 0; i < kTargets; ++i) {
        targetX_.push_back(-10 + static_cast<float>(i % 20) * 1.05f);
        targetY_.push_back(4 + static_cast<float>(i / 20) * 0.75f);
    }
    // Each target listed once, in its centre's cell; a query grows its box by the target radius instead.
    const auto [minX, maxX] = std::minmax_element(targetX_.begin(), targetX_.end());
    const auto [minY, maxY] = std::minmax_element(targetY_.begin(), targetY_.end());
    // The origin snaps down to a multiple of the cell size: x stays at -10, y drops from 4 to 2.5.
    // No centre lies below it, so the truncating casts that follow round down.
    gridMinX_ = std::floor(*minX / cellSize_) * cellSize_;
    gridMinY_ = std::floor(*minY / cellSize_) * cellSize_;
    columns_ = static_cast<int>((*maxX - gridMinX_) / cellSize_) + 1;
    rows_ = static_cast<int>((*maxY - gridMinY_) / cellSize_) + 1;
    const auto cellOf = [this](int target) {
        const int column = static_cast<int>((targetX_[target] - gridMinX_) / cellSize_);
        const int row = static_cast<int>((targetY_[target] - gridMinY_) / cellSize_);
        return column * rows_ + row;
    };
    // A counting sort. Counts go in one place to the right and the running sum turns them into
    // starts: counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5. Cell c owns
    // entries c to c + 1, so an empty cell has an empty range.
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (int i = 0; i < kTargets; ++i) ++cellStart_[cellOf(i) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellTargets_.resize(kTargets);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < kTargets; ++i) cellTargets_[fill[cellOf(i)]++] = static_cast<std::uint32_t>(i);

    for (auto* list : {&pendingX_, &pendingY_, &pendingDelay_, &fromX_, &fromY_, &toX_, &toY_, &posX_, &posY_,
                       &elapsed_, &duration_, &lingerLeft_})
        list->reserve(Shots);
    lingering_.reserve(Shots);
}

void ProjectileReferenceLoop::Fire(float x, float y) {
    fromX_.push_back(x);
    fromY_.push_back(y);
    toX_.push_back(x);
    toY_.push_back(y + kReach);
    posX_.push_back(x);
    posY_.push_back(y);
    elapsed_.push_back(0);
    duration_.push_back(
        std::max(std::max(kMinDuration, 0.01f), std::min(std::max(kReach / kSpeed, kDuration), kMaxDuration)));
    lingerLeft_.push_back(0);
    lingering_.push_back(0);
}

// The last shot takes over this index, so shot order is not kept. Every per-shot array must be
// dropped here, or one index would mix two shots.
void ProjectileReferenceLoop::ReleaseAt(std::size_t index) {
    const auto drop = [index](auto& list) {
        list[index] = list.back();
        list.pop_back();
    };
    drop(fromX_), drop(fromY_), drop(toX_), drop(toY_), drop(posX_), drop(posY_);
    drop(elapsed_), drop(duration_), drop(lingerLeft_), drop(lingering_);
}

int ProjectileReferenceLoop::FirstHit(float x, float y, float ux, float uy, float length, float& pathTime) const {
    const float ex = x + ux * length, ey = y + uy * length;
    const float grow = kShotRadius + kTargetRadius;
    // A box can lie below the origin, where a bare cast would round towards zero, hence floor. A
    // step wholly below the field leaves r1 under r0, so no cell is visited.
    const int c0 = std::max(0, static_cast<int>(std::floor((std::min(x, ex) - grow - gridMinX_) / cellSize_)));
    const int c1 =
        std::min(columns_ - 1, static_cast<int>(std::floor((std::max(x, ex) + grow - gridMinX_) / cellSize_)));
    const int r0 = std::max(0, static_cast<int>(std::floor((std::min(y, ey) - grow - gridMinY_) / cellSize_)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((std::max(y, ey) + grow - gridMinY_) / cellSize_)));
    const float dx = ex - x, dy = ey - y;
    const float a = dx * dx + dy * dy;
    const float reach2 = grow * grow;
    int best = -1;
    pathTime = 2;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const std::size_t cell = static_cast<std::size_t>(c * rows_ + r);
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const std::uint32_t target = cellTargets_[k];
                const float sx = x - targetX_[target], sy = y - targetY_[target];
                const float cc = sx * sx + sy * sy - reach2;
                float t = 0;
                if (cc > 0) {
                    if (a <= 1e-6f) continue;
                    const float b = 2 * (sx * dx + sy * dy);
                    const float discriminant = b * b - 4 * a * cc;
                    if (discriminant < 0) continue;
                    // The smaller root is where the circles first touch. For a target 0.5 straight
                    // ahead, a step of 0.3 and a reach of 0.32, a is 0.09, b is -0.3 and cc is
                    // 0.1476, giving t = 0.6, or 0.18 travelled.
                    t = (-b - std::sqrt(discriminant)) / (2 * a);
                    if (t < 0 || t > 1) continue;
                }
                if (t < pathTime) {
                    pathTime = t;
                    best = static_cast<int>(target);
                }
            }
        }
    return best;
}

void ProjectileReferenceLoop::Tick(float dt) {
    // New shots for every one released, fired once their delay runs out.
    for (std::size_t live = posX_.size() + pendingX_.size(); live < Shots; ++live) {
        pendingX_.push_back(x_(random_));
        pendingY_.push_back(y_(random_));
        pendingDelay_.push_back(kFireDelay);
    }
    // Backwards, so an erase shifts only entries already handled. A shot fired here takes its
    // first flight step in the same tick.
    for (std::size_t i = pendingX_.size(); i-- > 0;) {
        if (pendingDelay_[i] - dt > 0) {
            pendingDelay_[i] -= dt;
            continue;
        }
        Fire(pendingX_[i], pendingY_[i]);
        pendingX_.erase(pendingX_.begin() + static_cast<std::ptrdiff_t>(i));
        pendingY_.erase(pendingY_.begin() + static_cast<std::ptrdiff_t>(i));
        pendingDelay_.erase(pendingDelay_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Backwards again: a release pulls in the last shot, which has already had its turn, so none
    // is skipped or stepped twice.
    for (std::size_t i = posX_.size(); i-- > 0;) {
        if (lingering_[i]) {
            lingerLeft_[i] -= dt;
            if (lingerLeft_[i] <= 0) ReleaseAt(i);
            continue;
        }
        const float px = posX_[i], py = posY_[i];
        elapsed_[i] += dt;
        const float t = std::clamp(elapsed_[i] / duration_[i], 0.0f, 1.0f);
        const float nx = fromX_[i] + (toX_[i] - fromX_[i]) * t, ny = fromY_[i] + (toY_[i] - fromY_[i]) * t;
        const float sx = nx - px, sy = ny - py;
        const float length = std::sqrt(sx * sx + sy * sy);
        float pathTime = 0;
        const int target = length > 0.0001f ? FirstHit(px, py, sx / length, sy / length, length, pathTime) : -1;
        if (target >= 0) {
            posX_[i] = px + sx * pathTime;
            posY_[i] = py + sy * pathTime;
            ++hits_;
        } else {
            posX_[i] = nx;
            posY_[i] = ny;
            // Reaching the end without a hit falls through to the linger too; its countdown starts
            // on the next tick.
            if (t < 1) continue;
        }
        lingering_[i] = 1;
        lingerLeft_[i] = kLinger;
    }
}

}  // namespace bench_support

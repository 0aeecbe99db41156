#pragma once
// The projectile benchmark's floor: its combat tick written as a bare loop over flat arrays. The same shots
// (seed 7, fired 0.05 s after they are asked for, kept at 2000 live or waiting), the same straight flight and
// flight time, the same swept-circle path test against the same 500 resting targets, through a uniform grid of
// 2.5-unit cells stored as compressed cell lists (one run of target indices per cell, found by offsets), and
// the same linger before a shot's slot is freed. No objects, no callbacks, no pool.

#include <cstdint>
#include <random>
#include <vector>

namespace bench_support {

class ProjectileReferenceLoop {
public:
    static constexpr int Shots = 2000;

    ProjectileReferenceLoop();

    void Tick(float dt);

    int LiveCount() const { return static_cast<int>(posX_.size()); }
    // Shots that ended on a target since the start, so the work cannot be optimised away.
    std::int64_t Hits() const { return hits_; }

private:
    void Fire(float x, float y);
    // Index of the first target the circle swept from (x, y) along the unit (ux, uy) for length meets, with its
    // path time along the segment; -1 for none.
    int FirstHit(float x, float y, float ux, float uy, float length, float& pathTime) const;
    void ReleaseAt(std::size_t index);

    std::mt19937 random_{7};
    std::uniform_real_distribution<float> x_{-10.5f, 10.5f}, y_{-10, -2};

    // Shots asked for and not yet fired.
    std::vector<float> pendingX_, pendingY_, pendingDelay_;

    // Live shots, one index across every array; a release moves the last into the hole.
    std::vector<float> fromX_, fromY_, toX_, toY_, posX_, posY_;
    std::vector<float> elapsed_, duration_, lingerLeft_;
    std::vector<std::uint8_t> lingering_;

    // Targets and their grid.
    std::vector<float> targetX_, targetY_;
    float cellSize_ = 2.5f;
    float gridMinX_ = 0, gridMinY_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // columns × rows + 1 offsets into cellTargets_
    std::vector<std::uint32_t> cellTargets_;
    std::int64_t hits_ = 0;
};

}  // namespace bench_support

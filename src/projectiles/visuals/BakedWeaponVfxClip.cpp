/*
 * Reads a clip from its JSON record and answers which frame and which trails belong to a moment of
 * play. Loading raises duration and frame rate to minimums that the playback arithmetic relies on.
 * Frame and TryCollisionFrame both go through FrameIndex, so picture and collision agree for the
 * same elapsed time.
 */
#include "projectiles/visuals/BakedWeaponVfxClip.h"

#include <algorithm>
#include <cmath>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {
namespace {

namespace F = ThemeAssetFields;

constexpr float MinDuration = 0.01f;
constexpr float MinFrameRate = 1;

// Handed out by reference when there is nothing to return, so they must outlive the call.
const BakedWeaponVfxFrame DefaultFrame{};
const BakedWeaponVfxTrail DefaultTrail{};

}  // namespace

BakedWeaponVfxClip BakedWeaponVfxClip::FromJson(const nlohmann::json& json) {
    BakedWeaponVfxClip clip;
    clip.sourceResourcePath_ = F::Text(json, "_sourceResourcePath");
    clip.bakeVersion_ = F::Int(json, "_bakeVersion", clip.bakeVersion_);
    clip.frameRate_ = std::max(MinFrameRate, F::Float(json, "_frameRate", clip.frameRate_));
    clip.duration_ = std::max(MinDuration, F::Float(json, "_duration", clip.duration_));
    clip.loop_ = F::Bool(json, "_loop", clip.loop_);
    // Only the lower bound is applied here; FrameIndex limits the loop start against the duration.
    clip.loopStartTime_ = std::max(0.0f, F::Float(json, "_loopStartTime", clip.loopStartTime_));
    if (const auto trail = json.find("_pathTrail"); trail != json.end() && trail->is_object())
        clip.pathTrail_ = BakedWeaponVfxTrail::FromJson(*trail);
    clip.additionalPathTrails_ =
        F::Records<BakedWeaponVfxTrail>(json, "_additionalPathTrails", &BakedWeaponVfxTrail::FromJson);
    clip.frames_ = F::Records<BakedWeaponVfxFrame>(json, "_frames", &BakedWeaponVfxFrame::FromJson);
    return clip;
}

int BakedWeaponVfxClip::PathTrailCount() const {
    // Only the main trail is checked for validity; additional ones count as they are.
    return (pathTrail_.Valid() ? 1 : 0) + static_cast<int>(additionalPathTrails_.size());
}

const BakedWeaponVfxTrail& BakedWeaponVfxClip::PathTrailAt(int index) const {
    if (pathTrail_.Valid()) {
        if (index == 0) return pathTrail_;
        // A valid main trail takes index 0, so index 1 becomes additional trail 0; without it no
        // shift is made.
        --index;
    }
    if (index < 0 || index >= static_cast<int>(additionalPathTrails_.size())) return DefaultTrail;
    return additionalPathTrails_[index];
}

int BakedWeaponVfxClip::FrameIndex(float elapsed) const {
    if (frames_.empty()) return 0;
    float time;
    if (!loop_) {
        time = std::min(elapsed, duration_);
    } else if (elapsed < duration_) {
        time = std::max(elapsed, 0.0f);
    } else {
        // The first pass plays the whole clip; every later one only [loop start, end].
        const float start = std::clamp(loopStartTime_, 0.0f, std::max(0.0f, duration_ - MinDuration));
        // The start was held at least 0.01 before the end, so the division below never meets a
        // zero span.
        const float span = std::max(duration_ - start, MinDuration);
        const float sinceStart = elapsed - start;
        // Duration 2, loop start 0.5 and elapsed 4.25 give span 1.5 and 3.75 since the start; two
        // whole spans are removed, leaving 0.75, so the time is 1.25.
        time = start + std::clamp(sinceStart - span * std::floor(sinceStart / span), 0.0f, span);
    }
    const auto index = static_cast<int>(std::floor(time * frameRate_));
    // The end of the clip can land one past the last frame: 0.5 seconds at 30 per second gives 15,
    // which 15 frames clamp to 14.
    return std::clamp(index, 0, FrameCount() - 1);
}

const BakedWeaponVfxFrame& BakedWeaponVfxClip::Frame(float elapsed) const { return FrameAt(FrameIndex(elapsed)); }

const BakedWeaponVfxFrame& BakedWeaponVfxClip::FrameAt(int index) const {
    if (frames_.empty()) return DefaultFrame;
    return frames_[std::clamp(index, 0, FrameCount() - 1)];
}

bool BakedWeaponVfxClip::TryCollisionFrame(float elapsed, BakedProjectileCollisionFrame& collision) const {
    // The output is overwritten even when the result is false.
    collision = Frame(elapsed).Collision;
    return collision.Valid;
}

}  // namespace quorbit

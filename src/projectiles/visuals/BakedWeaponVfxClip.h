#pragma once
// A weapon effect baked into a particle-free sequence of mesh draws sampled at a fixed frame rate, with
// the projectile body's extent per frame and up to several path trails. A read-only configuration
// asset at "BakedVFX/" + the template's resource path, keyed by its stored field names.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "projectiles/visuals/BakedWeaponVfxClipFrame.h"
#include "projectiles/visuals/BakedWeaponVfxClipTrail.h"

namespace quorbit {

class BakedWeaponVfxClip {
public:
    // Versions of the baking scheme a clip must carry to be played.
    static constexpr std::int32_t CurrentBakeVersion = 11;
    static constexpr std::int32_t PierceBakeVersion = 11;
    static constexpr std::int32_t MissileBakeVersion = 11;
    static constexpr std::int32_t ExplodeBakeVersion = 11;
    static constexpr std::int32_t RicochetBakeVersion = 11;

    // A field that is missing or of another kind keeps its default; numbers are raised to their minimum.
    static BakedWeaponVfxClip FromJson(const nlohmann::json& json);

    // The template the clip was baked from.
    const std::string& SourceResourcePath() const { return sourceResourcePath_; }
    std::int32_t BakeVersion() const { return bakeVersion_; }
    // Frames per second, at least 1.
    float FrameRate() const { return frameRate_; }
    // Seconds, at least 0.01.
    float Duration() const { return duration_; }
    bool Loop() const { return loop_; }
    // The main path trail, used only when valid.
    const BakedWeaponVfxTrail& PathTrail() const { return pathTrail_; }

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The valid main trail, then the additional ones.
    int PathTrailCount() const;
    // Index 0 is the main trail when it is valid, else the first additional one; the default (invalid)
    // trail outside the list.
    const BakedWeaponVfxTrail& PathTrailAt(int index) const;

    // The frame shown after the elapsed seconds: a clip that ends holds its last frame; a looping one plays
    // whole once, then repeats from its loop start. 0 without frames.
    int FrameIndex(float elapsed) const;
    // The default frame (no draws, invalid collision) without frames.
    const BakedWeaponVfxFrame& Frame(float elapsed) const;
    // The index clamped to the frames.
    const BakedWeaponVfxFrame& FrameAt(int index) const;
    // Writes the frame's collision; true when it is valid.
    bool TryCollisionFrame(float elapsed, BakedProjectileCollisionFrame& collision) const;

private:
    std::string sourceResourcePath_;
    std::int32_t bakeVersion_ = 0;
    float frameRate_ = 30;
    float duration_ = 0.5f;
    bool loop_ = false;
    float loopStartTime_ = 0;
    BakedWeaponVfxTrail pathTrail_;
    std::vector<BakedWeaponVfxTrail> additionalPathTrails_;
    std::vector<BakedWeaponVfxFrame> frames_;
};

}  // namespace quorbit

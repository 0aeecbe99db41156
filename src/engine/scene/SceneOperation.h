#pragma once
// An asynchronous scene load or unload, advanced by the frame loop's scene-loads phase. It first
// advances in the frame after the one that started it.
//
// A load rises 0.3 a frame to 0.9 and holds there while scene activation is not allowed; in the
// first scene-loads phase with activation allowed it builds the scene, and reads 1 and done.
// An unload reads 1 and done in the next scene-loads phase, after its objects are freed.

#include <cstdint>
#include <utility>

#include "engine/scene/Scene.h"

namespace engine {

class SceneOperation {
public:
    // 0 to 1.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // While false a load holds at 0.9 without building its scene. True by default.
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };

    SceneOperation(Kind kind, int buildIndex, Scene scene, std::int64_t startFrame)
        : kind_(kind), buildIndex_(buildIndex), scene_(std::move(scene)), startFrame_(startFrame) {}

    Kind kind_;
    int buildIndex_;  // what a load builds
    Scene scene_;     // what an unload takes away
    std::int64_t startFrame_;
    int loadedFrames_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine

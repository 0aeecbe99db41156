/*
 * Holds one shared reference to the main camera and looks it up again whenever that reference is
 * empty.
 */
#include "world/camera/GameplayCamera.h"

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

// Created on first use, then shared by Main and Reset.
engine::Ref<engine::Camera>& Cached() {
    static engine::Ref<engine::Camera> camera;
    return camera;
}

ENGINE_REGISTER_STATICS(Game, &GameplayCamera::Reset);

}  // namespace

engine::Camera* GameplayCamera::Main() {
    if (!Cached()) Cached() = engine::Camera::Main();
    return Cached().Get();
}

void GameplayCamera::Reset() { Cached() = {}; }

}  // namespace quorbit

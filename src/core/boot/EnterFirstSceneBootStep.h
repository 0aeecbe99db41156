#pragma once
// The boot's last step: replaces the first scene with the loading scene.

#include "framework/boot/BootStep.h"

namespace quorbit {

class EnterFirstSceneBootStep : public halvicorn::BootStep {
public:
    // Loads "Loading" as the only scene, from the next frame on.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit

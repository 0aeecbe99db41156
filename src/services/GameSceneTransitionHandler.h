#pragma once
// The game's hooks around scene loads and switches. Least form until the service adapters land: every hook ends at
// once and a switch unloads every other scene.

#include <string>

#include "framework/scenes/ISceneTransitionHandler.h"

namespace quorbit {

class GameSceneTransitionHandler final : public halvicorn::ISceneTransitionHandler {
public:
    void OnBeforeSceneLoaded(const std::string& fromSceneName, const std::string& toSceneName) override;
    engine::Routine OnBeforeSceneChange(std::string fromSceneName, std::string toSceneName) override;
    engine::Routine OnAfterSceneLoaded(engine::Scene loadedScene) override;
    engine::Routine OnAfterSceneChanged(engine::Scene currentScene) override;
    bool ShouldUnloadScene(const std::string& sceneName) override;
};

}  // namespace quorbit

#pragma once
// The game's hooks around scene loads and switches.

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"

namespace halvicorn {

class ISceneTransitionHandler {
public:
    virtual ~ISceneTransitionHandler() = default;
    // Before a single-scene load.
    virtual void OnBeforeSceneLoaded(const std::string& fromSceneName, const std::string& toSceneName) = 0;
    // Runs to its end before the new scene starts loading.
    virtual engine::Routine OnBeforeSceneChange(std::string fromSceneName, std::string toSceneName) = 0;
    // Runs once the new scene is loaded and active.
    virtual engine::Routine OnAfterSceneLoaded(engine::Scene loadedScene) = 0;
    // Runs at the very end of a switch.
    virtual engine::Routine OnAfterSceneChanged(engine::Scene currentScene) = 0;
    // Whether a scene loaded before a switch is unloaded after it.
    virtual bool ShouldUnloadScene(const std::string& sceneName) = 0;
};

}  // namespace halvicorn

#pragma once
// Loads and switches the engine's scenes for the whole app; the game hooks every transition
// through one handler. Asynchronous loads run as routines on a persistent runner object
// ("@Halvicorn.Scenes.Runner") unless the caller names a component to run them on.

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "framework/scenes/ISceneTransitionHandler.h"

namespace halvicorn {

class SceneBase;

class Scenes {
public:
    using Progress = std::function<void(float progress01)>;

    // The SceneBase that initialised last, or none.
    static SceneBase* Current();
    // Installs the handler; none is allowed.
    static void Initialize(std::shared_ptr<ISceneTransitionHandler> handler);
    static void SetHandler(std::shared_ptr<ISceneTransitionHandler> handler);

    // Single-scene load, replacing all loaded scenes.
    static void Load(const std::string& sceneName);
    // Loads the active scene again by its build index.
    static void Reload();
    // Additive load that activates the new scene; onProgress gets 0..1.
    static engine::RoutineHandle LoadAsync(const std::string& sceneName, Progress onProgress = {});
    static engine::RoutineHandle LoadAsync(engine::Component& runner, const std::string& sceneName,
                                           Progress onProgress = {});
    // Full switch: the handler's hooks, the additive load, the unload of the other scenes.
    static engine::RoutineHandle SwitchAsync(const std::string& sceneName, Progress onProgress = {});
    static engine::RoutineHandle SwitchAsync(engine::Component& runner, const std::string& sceneName,
                                             Progress onProgress = {});

    static void ResetStatics();

private:
    friend class SceneBase;
    static void SetCurrent(SceneBase* scene);
};

}  // namespace halvicorn

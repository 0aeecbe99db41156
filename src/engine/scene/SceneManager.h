#pragma once
// Named scenes and their loading. A scene is registered once with what builds it: a factory that
// creates its objects, or a template instantiated as its root. Every root object belongs to a
// scene: roots created while a scene is being built go into it, other new roots into the active
// scene. Persistent roots belong to the "DontDestroyOnLoad" scene and survive single loads.
//
// Events, in the order a single load raises them: SceneUnloaded for each scene it replaces,
// ActiveSceneChanged (old, new), SceneLoaded (new, Single).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects; roots it creates go into the scene being built.
using SceneFactory = std::function<void()>;

class SceneManager {
public:
    // Registers a scene built by the factory; its build index is the registration order. A taken
    // name is refused with an error logged.
    static bool Register(std::string name, SceneFactory build);
    // Registers a scene whose one root is an instance of the template at the resource path; a
    // missing template is logged when the scene loads and leaves it empty.
    static bool RegisterTemplate(std::string name, std::string templatePath);

    // Replaces every loaded scene with the named one at once: the roots that are not persistent
    // go to the destroy queue (they finish the frame), the new scene is built and becomes active.
    // False when no such scene is registered or a scene is being built (both logged).
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Starts an additive load; nullptr when no such scene is registered (logged).
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name);
    // Starts unloading a loaded scene: it leaves the loaded list and its roots go to the destroy
    // queue at once; an active scene hands over to the first remaining one. nullptr, with an error
    // logged, for a scene that is not loaded or the last loaded scene.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const Scene& scene);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    // The scene that takes new roots; none before the first load.
    static Scene GetActiveScene();
    // Makes a loaded scene the active one; false for a scene that is not loaded or DontDestroyOnLoad.
    static bool SetActiveScene(const Scene& scene);
    // Loaded scenes in load order (DontDestroyOnLoad is not among them).
    static std::vector<Scene> LoadedScenes();
    // The first loaded scene with the name; none when there is none.
    static Scene GetSceneByName(std::string_view name);
    // The scene of persistent roots.
    static Scene DontDestroyOnLoadScene();

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& ActiveSceneChanged();

    // Advances the asynchronous operations; called by Engine::Tick only.
    static void RunOperations();
    static void ResetStatics();

private:
    friend class GameObject;
    // The scene a new root object joins: the one being built, else the active one.
    static Scene SceneForNewRoots();
};

}  // namespace engine

#pragma once
// A handle to a scene: a named group of root objects that loads and unloads together. A handle
// stays readable after its scene is unloaded (name, index), but then reads as not valid.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
struct SceneState;
}

class Scene {
public:
    // A handle to no scene: not valid, empty name.
    Scene() = default;
    // The scene manager's handle to its record.
    explicit Scene(std::shared_ptr<detail::SceneState> state) : state_(std::move(state)) {}

    // Loaded and not yet unloaded (an unload in progress still counts).
    bool IsValid() const;
    // Built and in the loaded-scene list (or the DontDestroyOnLoad scene).
    bool IsLoaded() const;
    // The registered name, "DontDestroyOnLoad" for that scene; empty for none.
    const std::string& Name() const;
    // The registration index of the scene's definition; -1 for none and for DontDestroyOnLoad.
    int BuildIndex() const;
    // Unique per load in a run; 0 for none.
    int Handle() const;
    // The scene's root objects in sibling order; empty when not valid.
    std::vector<GameObject*> RootObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.state_ == b.state_; }

private:
    friend class SceneManager;
    std::shared_ptr<detail::SceneState> state_;
};

}  // namespace engine

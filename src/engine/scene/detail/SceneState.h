#pragma once
// What a Scene handle refers to; shared so that a handle outlives its scene's unload.

#include <string>

namespace engine::detail {

enum class SceneStatus { Loaded, Unloading, Unloaded };

struct SceneState {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    SceneStatus status = SceneStatus::Loaded;
};

}  // namespace engine::detail

/*
 * Wraps the engine's audio clips as shared read-only assets, moving each one out of the engine's
 * result.
 */
#include "core/resources/AudioClipLoader.h"

namespace quorbit {

Asset<engine::AudioClip> AssetLoader<engine::AudioClip>::Load(const std::string& path) {
    auto clip = engine::AudioClip::Load(path);
    // A null asset is what ResourceManager::Get takes as a miss before it tries the next folder.
    if (!clip) return nullptr;
    return std::make_shared<const engine::AudioClip>(std::move(*clip));
}

std::vector<Asset<engine::AudioClip>> AssetLoader<engine::AudioClip>::LoadAll(const std::string& folder) {
    std::vector<Asset<engine::AudioClip>> clips;
    for (engine::AudioClip& clip : engine::AudioClip::LoadAll(folder))
        clips.push_back(std::make_shared<const engine::AudioClip>(std::move(clip)));
    return clips;
}

}  // namespace quorbit

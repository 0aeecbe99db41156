#pragma once
// Sound clips (.wav, .ogg, .mp3) through the engine's audio clips: the music and effects of the audio manager.

#include "core/resources/AssetLoader.h"
#include "engine/audio/AudioClip.h"

namespace quorbit {

template <>
struct AssetLoader<engine::AudioClip> {
    // The clip at the path; none when no audio file is there.
    static Asset<engine::AudioClip> Load(const std::string& path);
    // The folder's clips, its sub-folders included, in resource-path order.
    static std::vector<Asset<engine::AudioClip>> LoadAll(const std::string& folder);
};

}  // namespace quorbit

/*
 * Makes clips only from resource paths that Resources finds with an audio extension, and derives
 * their names.
 */
#include "engine/audio/AudioClip.h"

#include <array>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kAudioExtensions{".wav", ".ogg", ".mp3"};

}  // namespace

std::optional<AudioClip> AudioClip::Load(std::string_view path) {
    if (!Resources::FindFile(path, kAudioExtensions)) return std::nullopt;
    return AudioClip(std::string(path));
}

std::vector<AudioClip> AudioClip::LoadAll(std::string_view folder) {
    std::vector<AudioClip> clips;
    // Uses push_back because emplace_back would need the vector to reach the private constructor.
    for (std::string& path : Resources::ListPaths(folder, kAudioExtensions))
        clips.push_back(AudioClip(std::move(path)));
    return clips;
}

std::string AudioClip::Name() const {
    const std::string& path = Path();
    const auto slash = path.find_last_of('/');
    // In "Audio/SFX/Hit" the last slash is at 9, so substr(10) gives "Hit".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine

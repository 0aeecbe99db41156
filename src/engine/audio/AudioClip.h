#pragma once
// A sound clip by resource path. A clip exists when the assets folder holds a file at that path
// with an audio extension (.wav, .ogg or .mp3); its content is never read. Two handles of the
// same path are the same clip.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The clip at the resource path ("Audio/SFX/Hit"); none when no such file exists.
    static std::optional<AudioClip> Load(std::string_view path);
    // Every clip under the folder and its sub-folders, in resource-path order; empty when none.
    static std::vector<AudioClip> LoadAll(std::string_view folder);

    const std::string& Path() const { return path_; }
    // The last part of the path.
    std::string Name() const;

    friend bool operator==(const AudioClip&, const AudioClip&) = default;
    friend auto operator<=>(const AudioClip&, const AudioClip&) = default;

private:
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

}  // namespace engine

#pragma once
// A sound clip by resource path. A clip exists when the assets folder holds a file at that path
// with an audio extension (.wav, .ogg or .mp3); its content is never read. Two handles of the
// same path are the same clip. Copies share the path, so a handle copies without allocating.

#include <compare>
#include <memory>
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

    // Copies only: a moved-from clip would have no path.
    AudioClip(const AudioClip&) = default;
    AudioClip& operator=(const AudioClip&) = default;

    const std::string& Path() const { return *path_; }
    // The last part of the path.
    std::string Name() const;

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.Path() == b.Path(); }
    friend std::strong_ordering operator<=>(const AudioClip& a, const AudioClip& b) { return a.Path() <=> b.Path(); }

private:
    explicit AudioClip(std::string path) : path_(std::make_shared<const std::string>(std::move(path))) {}
    std::shared_ptr<const std::string> path_;
};

}  // namespace engine

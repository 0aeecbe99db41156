#pragma once
// A sound source that records what it was asked to play instead of making a sound. A muted
// source still plays, silently.

#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// One playback the source started.
struct AudioPlay {
    AudioClip clip;
    // The source's volume times the one-shot's scale, and its pitch, when it started.
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
};

class AudioSource final : public Component {
public:
    // How many of the latest playbacks a source keeps.
    static constexpr std::size_t RecordedPlays = 64;

    std::optional<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // Plays the clip when the source is enabled.
    bool playOnAwake = false;
    // 0 fully two-dimensional, 1 fully positioned in the world.
    float spatialBlend = 0;
    float dopplerLevel = 1;

    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    // Stops the clip; one-shots are not affected.
    void Stop();
    // Plays the clip over whatever is playing, at the volume times the scale.
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1);

    // True from Play until Stop, or until a test says the clip has ended.
    bool IsPlaying() const { return isPlaying_; }
    void SetPlaying(bool playing) { isPlaying_ = playing; }

    // The latest playbacks started, at most RecordedPlays, oldest first.
    const std::vector<AudioPlay>& Plays() const { return plays_; }
    int StopCount() const { return stopCount_; }

    // "clip" is a resource path; a clip that does not exist is logged and leaves none.
    void SetFields(const nlohmann::json& fields);

private:
    void OnEnable() override;
    void Record(AudioPlay play);

    bool isPlaying_ = false;
    std::vector<AudioPlay> plays_;
    int stopCount_ = 0;
};

}  // namespace engine

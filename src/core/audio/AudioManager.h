#pragma once
// Plays the game's music and effect sounds by clip name, following the player's switches
// (GameSettings). The sources live on the persistent scene object "@Audio": one looping music source
// "BGM" and effect sources "SFX_01", "SFX_02", … that grow in number only while all are busy. Clips
// load through the service root's resource manager and are cached by name. Every press of an interface
// button plays "SFX_Button". Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/audio/SFX.h"
#include "core/managers/CoreManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

class AudioManager final : public CoreManager {
public:
    static constexpr std::string_view BgmFolder = "Audio/BGM/";
    static constexpr std::string_view SfxFolder = "Audio/SFX/";
    static constexpr std::string_view MainBgm = "BGM_Main";
    static constexpr std::string_view ButtonSfx = "SFX_Button";
    static constexpr std::string_view RewardSfx = "SFX_Reward";
    static constexpr std::size_t InitialSfxSources = 8;
    // Effects play at this share of their volume scale.
    static constexpr float SfxVolume = 0.65f;

    // Clips load through the resources, which the service root owns and keeps alive longer.
    explicit AudioManager(ResourceManager& resources) : resources_(resources) {}
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    // Leaves ServiceRootAudio when installed there.
    ~AudioManager() override;

    // First time only: creates the sources, plays the button sound on every press and starts "BGM_Main".
    bool Initialize() override;
    // Stops hearing presses, destroys "@Audio" with every source, empties both clip caches and forgets
    // the current music; the next Initialize starts over.
    void Clear() override;

    // Makes the name the current music and plays it, looping, while music is on. A missing clip is
    // logged and leaves the source as it was; the clip already playing is not restarted.
    void PlayBGM(const std::string& name);
    // Stops the music and forgets the current name.
    void StopBGM();
    // Purchase and Reward play "SFX_Reward", every other value "SFX_Button".
    void PlaySFX(SFX sfx);
    // PlaySFX(name, 1, 1).
    void PlaySFX(const std::string& name);
    // Plays the effect once while sound is on, at the volume scale clamped to [0, 1] times SfxVolume and
    // the pitch clamped to [0.5, 1.5]; a missing clip is logged and nothing plays.
    void PlaySFX(const std::string& name, float volumeScale, float pitch);
    // As PlaySFX without logging a missing clip; true when a sound started.
    bool TryPlaySFX(const std::string& name, float volumeScale, float pitch);
    // Stops the music while music is off, and plays the current music while it is on.
    void ApplySettings();

private:
    using ClipCache = std::unordered_map<std::string, Asset<engine::AudioClip>>;

    // Creates "@Audio" and its sources when it does not exist.
    void EnsureSources();
    engine::AudioSource& CreateSource(std::string name);
    // The first effect source that exists and is idle, else a new one at the end of the list.
    engine::AudioSource& IdleEffectSource();
    // The clip folder + name, cached under the name; none for an empty or missing name, a miss logged
    // when asked to and not remembered here.
    Asset<engine::AudioClip> LoadClip(ClipCache& cache, std::string_view folder, const std::string& name,
                                      bool logMissing);
    bool PlayEffect(const std::string& name, float volumeScale, float pitch, bool logMissing);

    ResourceManager& resources_;
    engine::ObjectHandle root_;
    engine::Ref<engine::AudioSource> bgmSource_;
    std::vector<engine::Ref<engine::AudioSource>> sfxSources_;
    ClipCache bgmCache_;
    ClipCache sfxCache_;
    std::string currentBgm_;  // empty: no music should play
    engine::ScopedConnection<halvicorn::UI_Button&> buttonSound_;
};

}  // namespace quorbit

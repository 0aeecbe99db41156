/*
 * Turns clip names into sound: a request checks the player's switch, finds the clip in a cache or
 * the resource manager, and goes to the one music source or an idle effect source. Requests that
 * reach a missing "@Audio" rebuild it through EnsureSources, so playing does not depend on
 * Initialize having run. The current music name outlives a switched-off source, which lets
 * ApplySettings bring the same music back.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>

#include "core/audio/GameSettings.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/resources/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/text/Format.h"

namespace quorbit {
namespace {

// Pads to two digits: 1 gives "SFX_01", 12 gives "SFX_12".
std::string EffectSourceName(std::size_t number) { return engine::Format("SFX_{0:00}", number); }

}  // namespace

AudioManager::~AudioManager() { ServiceRootAudio::Leave(this); }

bool AudioManager::Initialize() {
    if (!CoreManager::Initialize()) return false;
    EnsureSources();
    buttonSound_ = {halvicorn::UI_Button::OnButtonDown(),
                    [this](halvicorn::UI_Button&) { PlaySFX(std::string(ButtonSfx), 1, 1); }};
    PlayBGM(std::string(MainBgm));
    return true;
}

void AudioManager::Clear() {
    // Disconnected before the root goes, since a press heard afterwards would build a new "@Audio"
    // through IdleEffectSource.
    buttonSound_.Disconnect();
    if (engine::GameObject* root = root_.Get()) engine::SceneGraph::Destroy(root);
    root_ = {};
    bgmSource_ = {};
    sfxSources_.clear();
    bgmCache_.clear();
    sfxCache_.clear();
    currentBgm_.clear();
    CoreManager::Clear();
}

void AudioManager::PlayBGM(const std::string& name) {
    // Kept before the switch is read, so music asked for while it is off is what ApplySettings
    // starts later.
    currentBgm_ = name;
    EnsureSources();
    engine::AudioSource* source = bgmSource_.Get();
    if (!source) return;
    if (!GameSettings::BgmEnabled()) {
        source->Stop();
        return;
    }
    const Asset<engine::AudioClip> clip = LoadClip(bgmCache_, BgmFolder, name, true);
    if (!clip) return;
    // A stopped source fails the first test, so the same clip starts again after the music was
    // switched off and on.
    if (source->IsPlaying() && source->clip == *clip) return;
    source->clip = *clip;
    source->loop = true;
    source->volume = 1;
    source->Play();
}

void AudioManager::StopBGM() {
    if (engine::AudioSource* source = bgmSource_.Get()) source->Stop();
    currentBgm_.clear();
}

void AudioManager::PlaySFX(SFX sfx) {
    const bool reward = sfx == SFX::Purchase || sfx == SFX::Reward;
    PlaySFX(std::string(reward ? RewardSfx : ButtonSfx));
}

void AudioManager::PlaySFX(const std::string& name) { PlaySFX(name, 1, 1); }

void AudioManager::PlaySFX(const std::string& name, float volumeScale, float pitch) {
    PlayEffect(name, volumeScale, pitch, true);
}

bool AudioManager::TryPlaySFX(const std::string& name, float volumeScale, float pitch) {
    return PlayEffect(name, volumeScale, pitch, false);
}

// Creates no sources, so it does nothing before they exist. Toggling only the sound also lands
// here, and PlayBGM then leaves music that is already playing alone.
void AudioManager::ApplySettings() {
    engine::AudioSource* source = bgmSource_.Get();
    if (!source) return;
    if (!GameSettings::BgmEnabled())
        source->Stop();
    else if (!currentBgm_.empty())
        PlayBGM(currentBgm_);
}

void AudioManager::EnsureSources() {
    // A root already marked for destruction counts as gone; reusing it would tie new sounds to
    // sources about to vanish.
    if (const engine::GameObject* root = root_.Get(); root && !root->IsBeingDestroyed()) return;
    engine::GameObject& root = engine::GameObject::Create("@Audio");
    root.SetPersistent(true);
    // Must precede the CreateSource calls, which take root_ as the parent.
    root_ = &root;
    engine::AudioSource& music = CreateSource("BGM");
    music.loop = true;
    bgmSource_ = &music;
    sfxSources_.clear();
    for (std::size_t number = 1; number <= InitialSfxSources; ++number)
        sfxSources_.emplace_back(&CreateSource(EffectSourceName(number)));
}

engine::AudioSource& AudioManager::CreateSource(std::string name) {
    return engine::GameObject::Create(std::move(name), root_.Get()).AddComponent<engine::AudioSource>();
}

// Entries whose source has been destroyed are skipped but stay in the list and count towards the
// next number. With the first eight all busy, the added source is "SFX_09".
engine::AudioSource& AudioManager::IdleEffectSource() {
    EnsureSources();
    for (const engine::Ref<engine::AudioSource>& ref : sfxSources_)
        if (engine::AudioSource* source = ref.Get(); source && !source->IsPlaying()) return *source;
    engine::AudioSource& added = CreateSource(EffectSourceName(sfxSources_.size() + 1));
    sfxSources_.emplace_back(&added);
    return added;
}

Asset<engine::AudioClip> AudioManager::LoadClip(ClipCache& cache, std::string_view folder, const std::string& name,
                                                bool logMissing) {
    if (name.empty()) return nullptr;
    if (auto cached = cache.find(name); cached != cache.end()) return cached->second;
    const std::string path = std::string(folder) + name;
    Asset<engine::AudioClip> clip = resources_.Get<engine::AudioClip>(path);
    if (!clip) {
        // The miss is not cached, so each later request asks the resource manager again and may
        // log again.
        if (logMissing) engine::Log::Error("[AudioManager] Missing audio clip '" + path + "'.");
        return nullptr;
    }
    cache.emplace(name, clip);
    return clip;
}

bool AudioManager::PlayEffect(const std::string& name, float volumeScale, float pitch, bool logMissing) {
    if (!GameSettings::SoundEnabled()) return false;
    const Asset<engine::AudioClip> clip = LoadClip(sfxCache_, SfxFolder, name, logMissing);
    if (!clip) return false;
    engine::AudioSource& source = IdleEffectSource();
    // Pitch belongs to the whole source rather than to one shot, so it is set on an idle source,
    // where it bends no other sound.
    source.pitch = std::clamp(pitch, 0.5f, 1.5f);
    // A scale of 0.5 plays at 0.325; 1 and 2 both play at 0.65.
    source.PlayOneShot(*clip, std::clamp(volumeScale, 0.0f, 1.0f) * SfxVolume);
    return true;
}

ENGINE_REGISTER_STATICS(Game, &ServiceRootAudio::ResetStatics);

}  // namespace quorbit

/*
 * Turns play requests into a bounded list of records. Play and PlayOneShot both go through Record
 * with the volume and pitch of that moment; Play and Stop also move the playing flag, which
 * one-shots leave alone.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    isPlaying_ = true;
    Record({*clip, volume, pitch, false});
}

void AudioSource::Stop() {
    isPlaying_ = false;
    ++stopCount_;
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    // A volume of 0.5 with a scale of 0.5 is recorded as 0.25.
    Record({oneShotClip, volume * volumeScale, pitch, true});
}

void AudioSource::Record(AudioPlay play) {
    // Reserved whole at the first play, so a source that keeps playing allocates nothing more.
    if (plays_.capacity() < RecordedPlays) plays_.reserve(RecordedPlays);
    // With 64 records the oldest is dropped first, so the push fits the reserved capacity.
    if (plays_.size() == RecordedPlays) plays_.erase(plays_.begin());
    plays_.push_back(std::move(play));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::SetFields(const nlohmann::json& fields) {
    if (fields.contains("clip") && fields["clip"].is_string()) {
        const std::string path = fields["clip"].get<std::string>();
        // A path that is not found also clears a clip set earlier; a missing or non-string field
        // keeps it.
        clip = AudioClip::Load(path);
        if (!clip) Log::Warning("[Engine] Audio clip '" + path + "' not found.");
    }
    volume = fields.value("volume", volume);
    pitch = fields.value("pitch", pitch);
    loop = fields.value("loop", loop);
    mute = fields.value("mute", mute);
    playOnAwake = fields.value("playOnAwake", playOnAwake);
    spatialBlend = fields.value("spatialBlend", spatialBlend);
    dopplerLevel = fields.value("dopplerLevel", dopplerLevel);
}

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");

}  // namespace engine

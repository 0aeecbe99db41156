/*
 * Keeps one pause flag for the whole program in a function-local static, so it is initialised on
 * first use, whoever asks first.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {

bool& Paused() {
    static bool paused = false;
    return paused;
}

}  // namespace

bool AudioListener::Pause() { return Paused(); }

void AudioListener::SetPause(bool paused) { Paused() = paused; }

void AudioListener::ResetStatics() { Paused() = false; }

ENGINE_REGISTER_STATICS(Engine, &AudioListener::ResetStatics);

}  // namespace engine

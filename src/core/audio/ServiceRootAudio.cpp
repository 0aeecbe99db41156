/*
 * Holds the current audio manager as a raw pointer in a function-local static: it is null until
 * Set runs, and nothing here deletes it.
 */
#include "core/audio/ServiceRootAudio.h"

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

AudioManager*& Installed() {
    static AudioManager* audio = nullptr;
    return audio;
}

}  // namespace

AudioManager* ServiceRootAudio::Current() { return Installed(); }

void ServiceRootAudio::Set(AudioManager* audio) { Installed() = audio; }

void ServiceRootAudio::ResetStatics() { Installed() = nullptr; }

ENGINE_REGISTER_STATICS(Game, &ServiceRootAudio::ResetStatics);

}  // namespace quorbit

/*
 * Keeps the music and sound switches as signed numbers in the player data, where anything above 0
 * is on. A toggle writes the field, applies it to the current audio manager, then saves.
 */
#include "core/audio/GameSettings.h"

#include <cstdint>

#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/audio/AudioListener.h"
#include "framework/save/Save.h"

namespace quorbit {
namespace {

constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = -1;

// Only 0, meaning no choice yet, becomes 1. Off is stored as -1 so that a player's choice survives
// this call.
void DefaultToOn(PlayerData::Int& field) {
    if (field.Value() == 0) field.SetValue(kOn);
}

void Toggle(PlayerData::Int& field) {
    field.SetValue(field.Value() > 0 ? kOff : kOn);
    GameSettings::Apply();
    halvicorn::Save::SaveAll();
}

}  // namespace

bool GameSettings::BgmEnabled() { return ProcessPlayerData().BgmEnabled.Value() > 0; }

bool GameSettings::SoundEnabled() { return ProcessPlayerData().SoundEnabled.Value() > 0; }

void GameSettings::InitializeDefaults() {
    PlayerData& player = ProcessPlayerData();
    DefaultToOn(player.BgmEnabled);
    DefaultToOn(player.SoundEnabled);
    Apply();
}

void GameSettings::Apply() {
    engine::AudioListener::SetPause(false);
    // Without a current manager the stored value still counts, as AudioManager reads it on each
    // play.
    if (AudioManager* audio = ServiceRootAudio::Current()) audio->ApplySettings();
}

void GameSettings::ToggleBgm() { Toggle(ProcessPlayerData().BgmEnabled); }

void GameSettings::ToggleSound() { Toggle(ProcessPlayerData().SoundEnabled); }

}  // namespace quorbit

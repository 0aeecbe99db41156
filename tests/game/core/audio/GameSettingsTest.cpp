/*
 * Checks the saved music and sound switches that GameSettings reads, fills in and toggles. Each
 * switch is a number: above zero is on, below zero is off, and zero means not chosen yet.
 * InitializeDefaults turns zero into 1 and then applies the settings, while a toggle flips the
 * sign and is saved.
 */
#include "core/audio/GameSettings.h"

#include <gtest/gtest.h>

#include "core/save/ProcessPlayerData.h"
#include "engine/audio/AudioListener.h"
#include "framework/save/Save.h"
#include "support/AudioTest.h"

namespace quorbit {
namespace {

class GameSettingsTest : public testing_support::AudioTest {};

TEST_F(GameSettingsTest, DefaultsTurnOnlyUnsetSwitchesOn) {
    const struct {
        int bgm, sound;
        int bgmAfter, soundAfter;
    } cases[] = {
        {0, 0, 1, 1}, {-1, 0, -1, 1}, {1, -1, 1, -1}, {-1, -1, -1, -1}, {5, -3, 5, -3},
    };
    for (const auto& c : cases) {
        SetSwitches(c.bgm, c.sound);
        EXPECT_EQ(GameSettings::BgmEnabled(), c.bgm > 0);
        EXPECT_EQ(GameSettings::SoundEnabled(), c.sound > 0);
        // Paused first, so that the final check can see the settings being applied.
        engine::AudioListener::SetPause(true);
        GameSettings::InitializeDefaults();
        EXPECT_EQ(ProcessPlayerData().BgmEnabled.Value(), c.bgmAfter) << c.bgm;
        EXPECT_EQ(ProcessPlayerData().SoundEnabled.Value(), c.soundAfter) << c.sound;
        EXPECT_EQ(GameSettings::BgmEnabled(), c.bgmAfter > 0);
        EXPECT_EQ(GameSettings::SoundEnabled(), c.soundAfter > 0);
        EXPECT_FALSE(engine::AudioListener::Pause()) << "applying un-pauses the listener";
    }
}

TEST_F(GameSettingsTest, TogglesAreSavedAndSurviveReopeningTheSaveFile) {
    const struct {
        int bgmToggles, soundToggles;
        int bgm, sound;
    } cases[] = {
        {1, 0, -1, 1},
        {0, 1, 1, -1},
        {2, 1, 1, -1},
        {3, 2, -1, 1},
    };
    for (const auto& c : cases) {
        // Without the delete, a case would start from the switches the previous one saved.
        halvicorn::Save::Delete<PlayerData>();
        GameSettings::InitializeDefaults();
        for (int i = 0; i < c.bgmToggles; ++i) GameSettings::ToggleBgm();
        for (int i = 0; i < c.soundToggles; ++i) GameSettings::ToggleSound();

        halvicorn::Save::ResetStatics();  // a new run reads the document from its file
        EXPECT_EQ(ProcessPlayerData().BgmEnabled.Value(), c.bgm) << c.bgmToggles;
        EXPECT_EQ(ProcessPlayerData().SoundEnabled.Value(), c.sound) << c.soundToggles;
        GameSettings::InitializeDefaults();
        EXPECT_EQ(GameSettings::BgmEnabled(), c.bgm > 0) << "a saved off stays off at the next start";
        EXPECT_EQ(GameSettings::SoundEnabled(), c.sound > 0);
    }
}

}  // namespace
}  // namespace quorbit

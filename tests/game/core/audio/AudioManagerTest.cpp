/*
 * Checks how AudioManager builds its sources, picks clips and obeys the saved switches. The
 * manager keeps one music source and a growing pool of effect sources under a persistent "@Audio"
 * object, and the tests read what was played from the sources' own records. Clips come through the
 * resource manager, and the bgm and sound switches come from the player's save. Toggles in
 * GameSettings reach the manager only when it has been placed in ServiceRootAudio, so tests that
 * rely on this call Set first.
 */
#include "core/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "core/audio/GameSettings.h"
#include "core/audio/ServiceRootAudio.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/UI_Button.h"
#include "support/AudioTest.h"

namespace quorbit {
namespace {

using engine::AudioSource;

class AudioManagerTest : public testing_support::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Both switches start on; a test that needs silence changes them itself.
        SetSwitches(1, 1);
    }
};

TEST_F(AudioManagerTest, InitializeBuildsPersistentSourcesAndStartsTheMainMusicOnce) {
    ASSERT_TRUE(audio.Initialize());
    engine::GameObject* root = engine::GameObject::Find("@Audio");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->IsPersistent());
    std::vector<std::string> children;
    for (engine::GameObject* child : root->Children()) children.push_back(child->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"BGM", "SFX_01", "SFX_02", "SFX_03", "SFX_04", "SFX_05", "SFX_06",
                                                  "SFX_07", "SFX_08"}));
    EXPECT_TRUE(Music()->loop);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"BGM_Main"});
    EXPECT_FLOAT_EQ(Music()->Plays()[0].volume, 1);
    EXPECT_FALSE(Source("SFX_01")->IsPlaying()) << "effect sources wait to be asked";

    EXPECT_FALSE(audio.Initialize());
    EXPECT_EQ(MusicPlayed().size(), 1u) << "a second Initialize changes nothing";
    // One music source plus eight effect sources; a second set would raise this to 18.
    EXPECT_EQ(root->ChildCount(), 9);
}

TEST_F(AudioManagerTest, ClearTearsEverythingDownAndAllowsANewStart) {
    ASSERT_TRUE(audio.Initialize());
    EXPECT_EQ(halvicorn::UI_Button::OnButtonDown().Count(), 1u);
    audio.Clear();
    // The frame lets the destruction of the old root finish before it is looked up.
    Frame();
    EXPECT_FALSE(engine::GameObject::Find("@Audio"));
    EXPECT_TRUE(halvicorn::UI_Button::OnButtonDown().Empty());
    audio.ApplySettings();
    EXPECT_FALSE(engine::GameObject::Find("@Audio")) << "no sources, nothing to apply";

    ASSERT_TRUE(audio.Initialize());
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"BGM_Main"});
    // Exactly one handler after the restart: if Clear had left the old one behind, each press
    // would sound twice.
    EXPECT_EQ(halvicorn::UI_Button::OnButtonDown().Count(), 1u);
}

TEST_F(AudioManagerTest, APlayCallRebuildsSourcesThatWereDestroyed) {
    // There is no Initialize here: a play call builds the sources by itself.
    audio.PlaySFX("SFX_Hit");
    ASSERT_TRUE(Source("SFX_01"));
    engine::SceneGraph::Destroy(engine::GameObject::Find("@Audio"));
    Frame();
    audio.PlaySFX("SFX_Hit");
    // The first play was recorded on the destroyed source, so one play means that the rebuilt
    // SFX_01 took the second call.
    ASSERT_EQ(EffectPlays().size(), 1u);
    EXPECT_EQ(Source("SFX_01")->Plays().size(), 1u);
    // The rebuild also sets up the music source again, looping included.
    EXPECT_TRUE(Music()->loop);
}

TEST_F(AudioManagerTest, EveryButtonPressPlaysTheButtonSound) {
    ASSERT_TRUE(audio.Initialize());
    engine::GameObject& object = engine::GameObject::Create("btnPlay");
    object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<halvicorn::UI_Button>();
    engine::PointerEventData press;
    button.OnPointerDown(press);
    button.OnPointerDown(press);
    // The same button is pressed twice and gives two plays, so presses are not merged.
    ASSERT_EQ(EffectPlays().size(), 2u);
    for (const engine::AudioPlay& play : EffectPlays()) EXPECT_EQ(play.clip.Name(), "SFX_Button");
}

TEST_F(AudioManagerTest, EffectsByMeaningPlayTheirClips) {
    const struct {
        SFX sfx;
        const char* clip;
    } cases[] = {
        {SFX::Button, "SFX_Button"}, {SFX::Purchase, "SFX_Reward"},       {SFX::Reward, "SFX_Reward"},
        {SFX::Error, "SFX_Button"},  {static_cast<SFX>(9), "SFX_Button"},
    };
    for (const auto& c : cases) {
        audio.PlaySFX(c.sfx);
        ASSERT_FALSE(EffectPlays().empty());
        EXPECT_EQ(EffectPlays().back().clip.Name(), c.clip) << static_cast<int>(c.sfx);
    }
}

TEST_F(AudioManagerTest, EffectVolumeAndPitchAreClampedAndScaled) {
    const struct {
        float volumeScale, pitch;
        float volume, playedPitch;
    } cases[] = {
        {1, 1, 0.65f, 1},
        {2, 3, 0.65f, 1.5f},
        {0.5f, 0, 0.325f, 0.5f},
        {-1, 1.2f, 0, 1.2f},
    };
    for (const auto& c : cases) {
        // A scale clamped to 0 still counts as played: the call returns true and a silent one-shot
        // is recorded.
        EXPECT_TRUE(audio.TryPlaySFX("SFX_Hit", c.volumeScale, c.pitch));
        const engine::AudioPlay play = EffectPlays().back();
        EXPECT_TRUE(play.oneShot);
        EXPECT_FLOAT_EQ(play.volume, c.volume) << c.volumeScale;
        EXPECT_FLOAT_EQ(play.pitch, c.playedPitch) << c.pitch;
    }
    audio.PlaySFX("SFX_Hit");
    EXPECT_FLOAT_EQ(EffectPlays().back().volume, 0.65f);
    EXPECT_FLOAT_EQ(EffectPlays().back().pitch, 1);
}

TEST_F(AudioManagerTest, EffectSourcesAreReusedAndGrowOnlyWhenAllAreBusy) {
    audio.PlaySFX("SFX_Hit");
    audio.PlaySFX("SFX_Hit");
    EXPECT_EQ(Source("SFX_01")->Plays().size(), 2u) << "one-shots overlap on the first idle source";

    // A one-shot does not mark its source as busy, so the eight sources are set to playing by hand
    // to force the pool to grow.
    for (const char* name : {"SFX_01", "SFX_02", "SFX_03", "SFX_04", "SFX_05", "SFX_06", "SFX_07", "SFX_08"})
        Source(name)->SetPlaying(true);
    audio.PlaySFX("SFX_Hit");
    ASSERT_TRUE(Source("SFX_09"));
    EXPECT_EQ(Source("SFX_09")->Plays().size(), 1u);

    // Now all but SFX_03 are busy, so the search must find the gap in the middle before it thinks
    // of adding a tenth source.
    Source("SFX_09")->SetPlaying(true);
    Source("SFX_03")->SetPlaying(false);
    audio.PlaySFX("SFX_Hit");
    EXPECT_EQ(Source("SFX_03")->Plays().size(), 1u);
    EXPECT_FALSE(Source("SFX_10"));
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedOnEveryAttemptAndPlaysNothing) {
    ASSERT_TRUE(audio.Initialize());
    engine::LogCapture log;
    audio.PlaySFX("SFX_Nope");
    audio.PlaySFX("SFX_Nope", 1, 1);
    EXPECT_FALSE(audio.TryPlaySFX("SFX_Nope", 1, 1));
    EXPECT_EQ(log.Count("[AudioManager] Missing audio clip 'Audio/SFX/SFX_Nope'."), 2) << "TryPlaySFX stays quiet";
    EXPECT_TRUE(EffectPlays().empty());

    audio.PlayBGM("BGM_Nope");
    EXPECT_EQ(log.Count("[AudioManager] Missing audio clip 'Audio/BGM/BGM_Nope'."), 1);
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"BGM_Main"}) << "the music source is left as it was";
    // Two misses from PlaySFX and one from PlayBGM; TryPlaySFX adds none.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 3u);

    log.Clear();
    audio.PlaySFX("");
    audio.PlayBGM("");
    EXPECT_TRUE(log.Messages().empty()) << "an empty name is no clip, not a missing one";
}

TEST_F(AudioManagerTest, AClipAddedAfterAMissPlaysOnceTheResourcesForgetTheMiss) {
    engine::LogCapture log;
    audio.PlaySFX("SFX_Late");
    AddClip("SFX/SFX_Late.wav");
    audio.PlaySFX("SFX_Late");
    // The clip exists by the second call, yet the lookup still fails, which gives two logged
    // misses.
    EXPECT_EQ(log.Count("[AudioManager] Missing audio clip 'Audio/SFX/SFX_Late'."), 2)
        << "the resource manager remembers the miss";
    resources.Clear();
    audio.PlaySFX("SFX_Late");
    ASSERT_EQ(EffectPlays().size(), 1u) << "the audio manager itself never remembers a miss";
    EXPECT_EQ(EffectPlays()[0].clip.Path(), "Audio/SFX/SFX_Late");
}

TEST_F(AudioManagerTest, MusicSwitchesWithoutRestartingTheClipAlreadyPlaying) {
    ASSERT_TRUE(audio.Initialize());
    audio.PlayBGM("BGM_Boss");
    // Asking for the clip that is already playing is ignored, so the list below holds BGM_Boss
    // once.
    audio.PlayBGM("BGM_Boss");
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"BGM_Main", "BGM_Boss"}));
    EXPECT_EQ(Music()->clip->Name(), "BGM_Boss");

    Music()->SetPlaying(false);
    audio.PlayBGM("BGM_Boss");
    EXPECT_EQ(MusicPlayed().back(), "BGM_Boss") << "a clip that ended starts again";
    // Main, Boss, and Boss again after it ended.
    EXPECT_EQ(MusicPlayed().size(), 3u);

    audio.PlayBGM("BGM_Main");
    EXPECT_EQ(MusicPlayed().back(), "BGM_Main");
    EXPECT_TRUE(Music()->IsPlaying());

    audio.StopBGM();
    EXPECT_FALSE(Music()->IsPlaying());
    // ApplySettings restarts the current music when the switch is on, so StopBGM has to forget the
    // clip as well as stop the source.
    audio.ApplySettings();
    EXPECT_FALSE(Music()->IsPlaying()) << "the stopped music is forgotten";
    EXPECT_EQ(MusicPlayed().size(), 4u);
}

TEST_F(AudioManagerTest, SwitchesDecideWhatTheSourcesPlay) {
    const struct {
        int bgm, sound;
        bool musicPlays, effectPlays;
    } cases[] = {
        {1, 1, true, true}, {-1, 1, false, true}, {1, -1, true, false}, {0, 0, false, false}, {7, -7, true, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a full teardown, because new sources begin with empty play
        // records.
        audio.Clear();
        Frame();
        SetSwitches(c.bgm, c.sound);
        engine::LogCapture log;
        ASSERT_TRUE(audio.Initialize());
        EXPECT_EQ(Music()->IsPlaying(), c.musicPlays) << c.bgm;
        EXPECT_EQ(MusicPlayed().size(), c.musicPlays ? 1u : 0u) << c.bgm;
        EXPECT_EQ(audio.TryPlaySFX("SFX_Hit", 1, 1), c.effectPlays) << c.sound;
        // The missing clip serves as a probe: with sound on it logs one error, with sound off the
        // call returns before the lookup and the log stays empty.
        audio.PlaySFX("SFX_Nope");
        EXPECT_EQ(EffectPlays().size(), c.effectPlays ? 1u : 0u) << c.sound;
        EXPECT_EQ(log.Messages().size(), c.effectPlays ? 1u : 0u) << "with sound off no clip is even looked up";
    }
}

TEST_F(AudioManagerTest, TogglingMusicStopsAtOnceAndRestartsTheCurrentMusicFromTheBeginning) {
    // Puts this manager where GameSettings looks for it; without this the toggles would only
    // change the save.
    ServiceRootAudio::Set(&audio);
    ASSERT_TRUE(audio.Initialize());
    audio.PlayBGM("BGM_Boss");
    // Earlier music changes may already have counted as stops, so the toggle is measured against
    // this number.
    const int stops = Music()->StopCount();

    GameSettings::ToggleBgm();
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(Music()->StopCount(), stops + 1);
    // Changes the remembered clip while the switch is off, so switching it on again must start
    // BGM_Main and not BGM_Boss.
    audio.PlayBGM("BGM_Main");
    EXPECT_FALSE(Music()->IsPlaying()) << "music asked for while off only becomes the current one";

    GameSettings::ToggleBgm();
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"BGM_Main", "BGM_Boss", "BGM_Main"}));

    Source("SFX_01")->SetPlaying(true);
    GameSettings::ToggleSound();
    EXPECT_TRUE(Source("SFX_01")->IsPlaying()) << "effects already playing go on";
    // The sound switch is read when an effect is asked for, so new effects are refused while the
    // running one goes on.
    audio.PlaySFX("SFX_Hit");
    EXPECT_TRUE(EffectPlays().empty());
}

TEST_F(AudioManagerTest, WithoutAnInitialisedRootTheSettingsLeaveTheSourcesAlone) {
    ASSERT_TRUE(audio.Initialize());
    // No manager has been placed in the root, so the toggle is saved but the music plays on until
    // ApplySettings is called directly.
    GameSettings::ToggleBgm();
    EXPECT_TRUE(Music()->IsPlaying());
    audio.ApplySettings();
    EXPECT_FALSE(Music()->IsPlaying());

    {
        // The manager registers itself in the slot's place for this block only; its destructor
        // must empty the slot, or the root would keep a dangling pointer.
        AudioManager gone{resources};
        ServiceRootAudio::Set(&gone);
    }
    EXPECT_EQ(ServiceRootAudio::Current(), nullptr) << "a manager that dies leaves the root's slot";
    // With the slot empty, a toggle must still work and not reach for a manager.
    GameSettings::ToggleBgm();
}

TEST_F(AudioManagerTest, TheShippedClipsAreTheOnesTheGamePlaysByName) {
    // Uses the real asset folder instead of the test's own clips, so a renamed or missing file
    // shows up as a logged error.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    engine::LogCapture log;
    ASSERT_TRUE(audio.Initialize());
    audio.PlaySFX(SFX::Button);
    audio.PlaySFX(SFX::Reward);
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"BGM_Main"});
    EXPECT_EQ(EffectPlays().size(), 2u);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace quorbit

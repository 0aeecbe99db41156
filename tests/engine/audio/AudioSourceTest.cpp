/*
 * Checks the audio source as a recorder: no sound is needed, since the plays it notes down tell
 * what was started and how. Clips are looked up by path below the fixture resources, and a source
 * gets its clip from code or from template fields. Regular plays and one-shots share one bounded
 * list, but a one-shot does not touch the playing state.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base SetUp, and before any test body loads a clip.
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    }
};

TEST_F(AudioSourceTest, ClipsExistOnlyAsAudioFilesInsideTheAssetsFolder) {
    const auto hit = AudioClip::Load("Audio/SFX/Hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Path(), "Audio/SFX/Hit");
    EXPECT_EQ(hit->Name(), "Hit");
    EXPECT_TRUE(AudioClip::Load("Audio/BGM/Theme"));
    EXPECT_EQ(*hit, *AudioClip::Load("Audio/SFX/Hit")) << "one path, one clip";
    AudioClip moved = *hit;
    const AudioClip taken = std::move(moved);
    EXPECT_EQ(moved.Path(), taken.Path()) << "a clip moved from keeps its path";
    // Among the refused paths are one that spells out the extension, one that leaves the root and
    // comes back to the same clip, and the empty path.
    for (const char* path : {"Audio/SFX/Miss", "Data/Weapon", "Audio/SFX/Hit.wav", "../resources/Audio/SFX/Hit", ""})
        EXPECT_FALSE(AudioClip::Load(path)) << path;
}

TEST_F(AudioSourceTest, PlaysAreRecordedWithTheVolumeAndPitchTheyStartedWith) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "nothing plays without a clip";
    EXPECT_TRUE(source.Plays().empty());

    const AudioClip hit = *AudioClip::Load("Audio/SFX/Hit");
    const AudioClip theme = *AudioClip::Load("Audio/BGM/Theme");
    source.clip = theme;
    source.volume = 0.5f;
    source.pitch = 1.2f;
    source.mute = true;
    source.Play();
    // Changed after the first play, whose record must keep 1.2; the one-shot that follows picks up
    // 0.9.
    source.pitch = 0.9f;
    source.PlayOneShot(hit, 0.4f);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source still plays";
    ASSERT_EQ(source.Plays().size(), 2u);
    EXPECT_EQ(source.Plays()[0].clip, theme);
    EXPECT_FLOAT_EQ(source.Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(source.Plays()[0].pitch, 1.2f);
    EXPECT_FALSE(source.Plays()[0].oneShot);
    EXPECT_EQ(source.Plays()[1].clip, hit);
    // A one-shot's own scale multiplies the source volume: 0.5 * 0.4 = 0.2. Muting shows in
    // neither record.
    EXPECT_FLOAT_EQ(source.Plays()[1].volume, 0.2f);
    EXPECT_FLOAT_EQ(source.Plays()[1].pitch, 0.9f);
    EXPECT_TRUE(source.Plays()[1].oneShot);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.StopCount(), 1);
    // The scale is left out here; the source was stopped just before and must stay so.
    source.PlayOneShot(hit);
    EXPECT_FALSE(source.IsPlaying()) << "a one-shot leaves the playing state alone";
    source.Play();
    source.SetPlaying(false);
    EXPECT_FALSE(source.IsPlaying()) << "a test ends the clip";
}

TEST_F(AudioSourceTest, ASourceKeepsOnlyItsLatestPlays) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    const AudioClip hit = *AudioClip::Load("Audio/SFX/Hit");
    // Three more than the list can hold, so exactly three have to go.
    const std::size_t played = AudioSource::RecordedPlays + 3;
    // The volume serves as a serial number: play i is recorded as i / played, so the oldest one
    // kept must be number 3.
    for (std::size_t i = 0; i < played; ++i) source.PlayOneShot(hit, static_cast<float>(i) / played);
    ASSERT_EQ(source.Plays().size(), AudioSource::RecordedPlays);
    EXPECT_FLOAT_EQ(source.Plays().front().volume, 3.0f / played) << "the three oldest are dropped";
    EXPECT_FLOAT_EQ(source.Plays().back().volume, static_cast<float>(played - 1) / played);
}

TEST_F(AudioSourceTest, TemplateClipPlaysOnAwakeAndAMissingClipIsLogged) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    GameObject& object = GameObject::Create("Music");
    // Kept inactive while the component is added and its fields are set, so that the clip and
    // playOnAwake are in place when the object is activated.
    object.SetActive(false);
    auto& source = static_cast<AudioSource&>(type->add(object));
    type->setFields(source, nlohmann::json{{"clip", "Audio/BGM/Theme"}, {"playOnAwake", true}, {"loop", true}});
    EXPECT_TRUE(source.Plays().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(source.Plays().size(), 1u);
    EXPECT_EQ(source.Plays()[0].clip.Path(), "Audio/BGM/Theme");

    // The capture has to exist before the fields are set, or the message would be missed.
    engine::LogCapture log;
    type->setFields(source, nlohmann::json{{"clip", "Audio/BGM/Gone"}});
    // A failed lookup empties the field instead of leaving the earlier theme in it.
    EXPECT_FALSE(source.clip);
    EXPECT_TRUE(log.Contains("[Engine] Audio clip 'Audio/BGM/Gone' not found."));
}

}  // namespace

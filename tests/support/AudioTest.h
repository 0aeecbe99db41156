#pragma once
// Fixture for the audio manager and the settings: an assets folder with a few silent clips, the player
// document in the test's data folder, and the sources on "@Audio" read back by name.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/resources/ResourceManager.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace testing_support {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* clip :
             {"BGM/BGM_Main.wav", "BGM/BGM_Boss.ogg", "SFX/SFX_Button.wav", "SFX/SFX_Reward.wav", "SFX/SFX_Hit.mp3"})
            AddClip(clip);
        engine::Resources::SetRoot(assets.Path());
    }

    // Writes an empty audio file at "Audio/" + file.
    void AddClip(const std::string& file) const {
        const std::filesystem::path path = assets.Path() / "Audio" / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary);
    }

    // The player's switches as saved values (1 on, -1 off, 0 never set).
    static void SetSwitches(int bgm, int sound) {
        quorbit::ProcessPlayerData().BgmEnabled.SetValue(bgm);
        quorbit::ProcessPlayerData().SoundEnabled.SetValue(sound);
    }

    // The source on the child of "@Audio" with the name; null when there is none.
    static engine::AudioSource* Source(std::string_view child) {
        engine::GameObject* root = engine::GameObject::Find("@Audio");
        engine::GameObject* object = root ? root->FindChild(child) : nullptr;
        return object ? object->GetComponent<engine::AudioSource>() : nullptr;
    }
    static engine::AudioSource* Music() { return Source("BGM"); }

    // The clip names the music source started, oldest first.
    static std::vector<std::string> MusicPlayed() {
        std::vector<std::string> names;
        if (const engine::AudioSource* music = Music())
            for (const engine::AudioPlay& play : music->Plays()) names.push_back(play.clip.Name());
        return names;
    }

    // Every one-shot play of the effect sources, source by source.
    static std::vector<engine::AudioPlay> EffectPlays() {
        std::vector<engine::AudioPlay> plays;
        if (engine::GameObject* root = engine::GameObject::Find("@Audio"))
            for (engine::GameObject* child : root->Children())
                if (child->Name() != "BGM")
                    for (const engine::AudioPlay& play : child->GetComponent<engine::AudioSource>()->Plays())
                        plays.push_back(play);
        return plays;
    }

    TempFolder assets;
    quorbit::ResourceManager resources;
    quorbit::AudioManager audio{resources};
};

}  // namespace testing_support

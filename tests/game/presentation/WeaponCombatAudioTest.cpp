/*
 * Checks which weapon clips get played, and at what volume and pitch, when fire, hit and kill
 * sounds are requested close together. The fixture registers a set of clips and publishes its
 * audio manager through ServiceRootAudio, and the tests move the unscaled clock between requests.
 * The results are read back from the recorded effect plays, so a request silenced by a cooldown
 * shows up as a missing name.
 */
#include "presentation/WeaponCombatAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/ServiceRootAudio.h"
#include "support/AudioTest.h"

namespace quorbit {
namespace {

class WeaponCombatAudioTest : public testing_support::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        for (const char* clip :
             {"SFX_Weapon_Fire_Spread", "SFX_Weapon_Fire", "SFX_Weapon_Hit", "SFX_Weapon_Crit", "SFX_Weapon_Kill"})
            AddClip(std::string("SFX/") + clip + ".wav");
        SetSwitches(1, 1);
        ServiceRootAudio::Set(&audio);
    }

    // The weapon clips played so far, oldest first.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const engine::AudioPlay& play : EffectPlays()) names.push_back(play.clip.Name());
        return names;
    }
    // Steps the unscaled clock to the moment, in seconds since the first sound.
    void At(double seconds) {
        // Frame takes a step, not a moment, hence the subtraction. Asking for the current moment,
        // such as the first At(0.0), runs no frame.
        if (seconds > now_) Frame(seconds - now_);
        now_ = seconds;
    }

private:
    double now_ = 0;
};

TEST_F(WeaponCombatAudioTest, FireFallsBackToTheGenericClipWhileTheTypesCoolsDown) {
    // Four requests give three plays: one of them finds both the type's clip and the generic clip
    // cooling down and is dropped.
    for (double at : {0.0, 0.02, 0.04, 0.05}) {
        At(at);
        WeaponCombatAudio::Fire(WeaponType::Spread);
    }
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"SFX_Weapon_Fire_Spread", "SFX_Weapon_Fire", "SFX_Weapon_Fire_Spread"}));
}

TEST_F(WeaponCombatAudioTest, ASecondCriticalHitFallsBackToTheHitClip) {
    WeaponCombatAudio::Hit(DamageTextKind::Critical);
    At(0.02);
    WeaponCombatAudio::Hit(DamageTextKind::Critical);
    // The fallback at 0.02 starts the hit clip's own cooldown, so a normal hit 0.01 s later adds
    // nothing.
    At(0.03);
    WeaponCombatAudio::Hit(DamageTextKind::Normal);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SFX_Weapon_Crit", "SFX_Weapon_Hit"}));
}

TEST_F(WeaponCombatAudioTest, VolumesAndPitchesFollowTheSound) {
    WeaponCombatAudio::Fire(WeaponType::Spread);
    WeaponCombatAudio::Kill();
    const std::vector<engine::AudioPlay> plays = EffectPlays();
    ASSERT_EQ(plays.size(), 2u);
    // Volume is an exact product, 0.468 here, while pitch is only held to a range.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.72f * 0.65f);
    EXPECT_GE(plays[0].pitch, 0.86f);
    EXPECT_LE(plays[0].pitch, 0.96f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.72f * 0.65f);
    EXPECT_GE(plays[1].pitch, 0.95f);
    EXPECT_LE(plays[1].pitch, 1.05f);
}

TEST_F(WeaponCombatAudioTest, AFailedPlayStartsNoCooldown) {
    SetSwitches(1, -1);
    WeaponCombatAudio::Kill();
    // No time passes between the two kills, so a cooldown started by the failed one would silence
    // the second.
    SetSwitches(1, 1);
    WeaponCombatAudio::Kill();
    EXPECT_EQ(Played(), std::vector<std::string>{"SFX_Weapon_Kill"});

    // The laser's own clip is missing: the generic one plays at once.
    WeaponCombatAudio::Fire(WeaponType::Laser);
    EXPECT_EQ(Played().back(), "SFX_Weapon_Fire");
}

TEST_F(WeaponCombatAudioTest, NothingPlaysWithoutAnAudioManager) {
    ServiceRootAudio::Set(nullptr);
    EXPECT_FALSE(WeaponCombatAudio::TryPlay("SFX_Weapon_Kill", 0, 1, 1));
    ServiceRootAudio::Set(&audio);
    EXPECT_TRUE(WeaponCombatAudio::TryPlay("SFX_Weapon_Kill", 0.06f, 1, 1));
}

}  // namespace
}  // namespace quorbit

/*
 * Checks that the projectiles' tick runs only for the claim that currently holds it, and at most
 * once per frame. Take makes a claim the holder, and Tick then passes its delta and playback speed
 * on to the projectiles, where a probe records what arrived. The claims share the holder and the
 * frame's one tick, so the table resets the fixture before every row, plays a short script on two
 * claims and compares the ticked time.
 */
#include "projectiles/ProjectileTickClaim.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ProjectileFixture.h"
#include "game/projectiles/ProjectileProbe.h"

namespace quorbit {
namespace {

using testing_support::ProjectileProbe;

class ProjectileTickClaimTest : public testing_support::ProjectileFixture {
protected:
    ProjectileProbe Probe() { return ProjectileProbe(engine::GameObject::Create("Muzzle")); }
};

TEST_F(ProjectileTickClaimTest, TheHoldersDeltaAndSpeedReachTheProjectiles) {
    const ProjectileProbe probe = Probe();
    ProjectileTickClaim claim;
    claim.Take();

    claim.Tick(0.25f, 0.5f);

    EXPECT_FLOAT_EQ(probe.TickedSeconds(), 0.25f);
    EXPECT_FLOAT_EQ(probe.PlaybackSpeed(), 0.5f);
}

// The first claim ticks 0.1 s, the second 0.2 s: the probe's time tells which ticks ran.
TEST_F(ProjectileTickClaimTest, OnlyTheHolderTicksAndOnlyOnceAFrame) {
    using Claim = ProjectileTickClaim;
    struct Case {
        const char* name;
        std::function<void(Claim& first, Claim& second)> play;
        float tickedSeconds;
    };
    const Case cases[] = {
        {"the holder",
         [](Claim& first, Claim&) {
             first.Take();
             first.Tick(0.1f, 1);
         },
         0.1f},
        {"a second tick in the frame",
         [](Claim& first, Claim&) {
             first.Take();
             first.Tick(0.1f, 1);
             first.Tick(0.1f, 1);
         },
         0.1f},
        {"a tick in the next frame",
         [](Claim& first, Claim&) {
             first.Take();
             first.Tick(0.1f, 1);
             // A new frame allows one more tick, so the two 0.1 s ticks add up to 0.2 s.
             Frame();
             first.Tick(0.1f, 1);
         },
         0.2f},
        {"nobody took it", [](Claim& first, Claim&) { first.Tick(0.1f, 1); }, 0},
        {"another claim than the holder",
         [](Claim& first, Claim& second) {
             first.Take();
             second.Tick(0.2f, 1);
         },
         0},
        {"taken from an earlier holder",
         [](Claim& first, Claim& second) {
             first.Take();
             second.Take();
             first.Tick(0.1f, 1);
             second.Tick(0.2f, 1);
         },
         0.2f},
        {"taken after this frame's tick",
         [](Claim& first, Claim& second) {
             first.Take();
             first.Tick(0.1f, 1);
             second.Take();
             // The limit belongs to the frame, not to the claim: a new holder gets no second tick
             // in it, or the sum would be 0.3 s.
             second.Tick(0.2f, 1);
         },
         0.1f},
        {"given back",
         [](Claim& first, Claim&) {
             first.Take();
             first.Release();
             first.Tick(0.1f, 1);
         },
         0},
        {"given back by a claim that does not hold it",
         [](Claim& first, Claim& second) {
             first.Take();
             // Releasing without holding must change nothing, or the real holder would lose its
             // tick.
             second.Release();
             first.Tick(0.1f, 1);
         },
         0.1f},
        // A claim made where a destroyed holder stood inherits nothing.
        {"the holder destroyed",
         [](Claim&, Claim&) {
             std::optional<Claim> claim;
             // Both emplace calls build the claim in the optional's own storage, so the new one
             // has the destroyed holder's address. A holder remembered by address alone would
             // wrongly match it.
             claim.emplace().Take();
             claim.reset();
             claim.emplace().Tick(0.1f, 1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each row tears down first; the last SetUp is
        // matched by gtest's own TearDown.
        TearDown();
        SetUp();
        const ProjectileProbe probe = Probe();
        Claim first, second;

        c.play(first, second);

        EXPECT_FLOAT_EQ(probe.TickedSeconds(), c.tickedSeconds);
    }
}

}  // namespace
}  // namespace quorbit

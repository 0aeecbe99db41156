/*
 * Checks how a baked clip turns elapsed time into a frame, and how it supplies the collision body
 * and trails of a projectile. Clips are built as JSON in memory and read with FromJson, so no
 * asset folder is involved. Box meshes with known extents let the expected collision numbers be
 * worked out by hand. Absent or out-of-range values are expected to end in defaults, limits or an
 * invalid result, not in an error.
 */
#include "projectiles/visuals/BakedWeaponVfxClip.h"

#include <gtest/gtest.h>

namespace quorbit {
namespace {

using nlohmann::json;

// Empty objects are enough, since the frame index depends on how many frames there are and not on
// their content.
json Frames(int count) {
    json frames = json::array();
    for (int i = 0; i < count; ++i) frames.push_back(json::object());
    return frames;
}

// A box mesh of the centre and half-extents, stored as its eight corners.
json Box(engine::Vector2 center, engine::Vector2 half) {
    json vertices = json::array();
    // Two values on each axis give 2 * 2 * 2 = 8 corners, stored as one flat list of 24 numbers in
    // x, y, z order.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float z : {-0.1f, 0.1f})
                vertices.insert(vertices.end(), {center.x + sx * half.x, center.y + sy * half.y, z});
    return {{"_name", "Box"}, {"_vertices", vertices}};
}

json Draw(json mesh, bool body) { return {{"_mesh", std::move(mesh)}, {"_affectsProjectileCollision", body}}; }

// Reads the draws alone, so a collision can be derived from them without a clip or frame around
// them.
std::vector<BakedWeaponVfxDraw> DrawsOf(const json& draws) {
    std::vector<BakedWeaponVfxDraw> read;
    for (const json& draw : draws) read.push_back(BakedWeaponVfxDraw::FromJson(draw));
    return read;
}

TEST(BakedWeaponVfxClip, FrameIndexHoldsTheEndOrLoopsOverTheRepeatedSpan) {
    struct Case {
        const char* label;
        json clip;
        float elapsed;
        int frame;
    };
    // After the first pass the time stays between 0.3 and 0.5. An elapsed 0.5 goes back to 0.3,
    // frame 0.3 * 30 = 9, and 0.69 becomes 0.3 + (0.39 - 0.2) = 0.49, frame 14.
    const json looping = {
        {"_duration", 0.5}, {"_loop", true}, {"_loopStartTime", 0.3}, {"_frameRate", 30}, {"_frames", Frames(15)}};
    const json once = {{"_duration", 0.5}, {"_frameRate", 30}, {"_frames", Frames(15)}};
    // The loop start lies past the duration and is pulled back to 0.49, which leaves a span of
    // 0.01 s to repeat. An elapsed 3.005 becomes 0.495, and 0.495 * 100 gives frame 49.
    const json lateStart = {
        {"_duration", 0.5}, {"_loop", true}, {"_loopStartTime", 0.8}, {"_frameRate", 100}, {"_frames", Frames(50)}};
    // At 0.9 s the rate asks for frame 27, but four frames are stored, so the index stops at 3.
    const json shortOfFrames = {{"_duration", 1}, {"_frameRate", 30}, {"_frames", Frames(4)}};
    const Case cases[] = {
        {"looping, first pass", looping, 0.49f, 14},
        {"looping, back at the loop start", looping, 0.5f, 9},
        {"looping, second pass", looping, 0.69f, 14},
        {"looping, before the start", looping, -1, 0},
        {"once, at the start", once, 0, 0},
        {"once, holds the last frame", once, 7, 14},
        {"once, negative elapsed", once, -0.2f, 0},
        {"a late loop start repeats the last 0.01 s", lateStart, 3.005f, 49},
        {"a late loop start right after the end", lateStart, 0.5f, 49},
        {"more time than frames", shortOfFrames, 0.9f, 3},
        {"no frames", json::object(), 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(BakedWeaponVfxClip::FromJson(c.clip).FrameIndex(c.elapsed), c.frame);
    }
}

TEST(BakedWeaponVfxClip, StoredFieldsKeepDefaultsAndMinimums) {
    const BakedWeaponVfxClip defaults = BakedWeaponVfxClip::FromJson(json::object());
    EXPECT_EQ(defaults.BakeVersion(), 0);
    EXPECT_FLOAT_EQ(defaults.FrameRate(), 30);
    EXPECT_FLOAT_EQ(defaults.Duration(), 0.5f);
    EXPECT_FALSE(defaults.Loop());
    EXPECT_EQ(defaults.FrameCount(), 0);
    // Even without frames, Frame returns an object that can be read, with an empty draw list.
    EXPECT_TRUE(defaults.Frame(0.2f).Draws.empty());
    // Filled in beforehand to show that a failed call resets the output, so a body from an earlier
    // call does not stay in it.
    BakedProjectileCollisionFrame collision{.Valid = true, .Back = 1};
    EXPECT_FALSE(defaults.TryCollisionFrame(0.2f, collision));
    EXPECT_FLOAT_EQ(collision.Back, 0);

    // The rate is raised to at least 1 and the duration to at least 0.01, which keeps zero and
    // negative values out of the time arithmetic.
    const BakedWeaponVfxClip clamped = BakedWeaponVfxClip::FromJson(
        {{"_frameRate", 0.2}, {"_duration", -3}, {"_bakeVersion", 11}, {"_sourceResourcePath", "Fx/A"}});
    EXPECT_FLOAT_EQ(clamped.FrameRate(), 1);
    EXPECT_FLOAT_EQ(clamped.Duration(), 0.01f);
    EXPECT_EQ(clamped.BakeVersion(), 11);
    EXPECT_EQ(clamped.SourceResourcePath(), "Fx/A");
}

TEST(BakedWeaponVfxClip, CollisionSpansTheBodyDrawsAlongX) {
    struct Case {
        const char* label;
        json draws;
        bool valid;
        float back, forward, halfWidth;
    };
    // The half-width is the largest distance from the x axis, and it is taken off each end: 0.5 -
    // 0.1 = 0.4. A body from 0.2 to 1.0 lies wholly ahead, so back stops at 0 and forward is 0.9.
    // The body beside the glow spans y from 0 to 0.1 and gives 0.1, not half its height. The
    // joined pair reaches 1.2 both ways, less 0.2. The flat body has depth in z, which does not
    // count, so the minimum of 0.001 applies.
    const Case cases[] = {
        {"centred body", json::array({Draw(Box({0, 0}, {0.5f, 0.1f}), true)}), true, 0.4f, 0.4f, 0.1f},
        {"body ahead of the origin", json::array({Draw(Box({0.6f, 0}, {0.4f, 0.1f}), true)}), true, 0, 0.9f, 0.1f},
        {"glow draws do not count",
         json::array({Draw(Box({0, 0}, {3, 3}), false), Draw(Box({0, 0.05f}, {0.5f, 0.05f}), true)}), true, 0.4f, 0.4f,
         0.1f},
        {"two bodies are joined",
         json::array({Draw(Box({-1, 0}, {0.2f, 0.2f}), true), Draw(Box({1, 0}, {0.2f, 0.1f}), true)}), true, 1, 1,
         0.2f},
        {"a flat body keeps a least radius", json::array({Draw(Box({0, 0}, {0.5f, 0}), true)}), true, 0.499f, 0.499f,
         0.001f},
        {"a body without mesh", json::array({{{"_affectsProjectileCollision", true}}}), false, 0, 0, 0},
        {"no draws", json::array(), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const BakedProjectileCollisionFrame frame = BakedProjectileCollisionFrame::From(DrawsOf(c.draws));
        EXPECT_EQ(frame.Valid, c.valid);
        EXPECT_NEAR(frame.Back, c.back, 1e-5f);
        EXPECT_NEAR(frame.Forward, c.forward, 1e-5f);
        EXPECT_NEAR(frame.HalfWidth, c.halfWidth, 1e-5f);
    }
}

TEST(BakedWeaponVfxClip, FramesReadTheirStoredCollisionOrDeriveItFromTheirDraws) {
    // At 10 frames per second, 0.05 s is frame 0 and 0.15 s is frame 1. Both have the same draws,
    // which give a forward of 0.5 - 0.1 = 0.4, so the 0.7 of the second frame can come only from
    // its stored collision.
    const BakedWeaponVfxClip clip = BakedWeaponVfxClip::FromJson(
        {{"_frameRate", 10},
         {"_frames",
          {{{"_draws", {Draw(Box({0, 0}, {0.5f, 0.1f}), true)}}},
           {{"_draws", {Draw(Box({0, 0}, {0.5f, 0.1f}), true)}},
            {"_collision", {{"_valid", true}, {"_back", 0.2}, {"_forward", 0.7}, {"_halfWidth", 0.3}}}}}}});
    BakedProjectileCollisionFrame collision;
    ASSERT_TRUE(clip.TryCollisionFrame(0.05f, collision));
    EXPECT_NEAR(collision.Forward, 0.4f, 1e-5f);
    ASSERT_TRUE(clip.TryCollisionFrame(0.15f, collision));
    EXPECT_FLOAT_EQ(collision.Back, 0.2f);
    EXPECT_FLOAT_EQ(collision.Forward, 0.7f);
    EXPECT_FLOAT_EQ(collision.HalfWidth, 0.3f);
    // Indices below 0 or past the end are clamped to the first or last frame. Comparing addresses
    // shows that the very same frame comes back, by reference.
    EXPECT_EQ(&clip.FrameAt(-4), &clip.FrameAt(0));
    EXPECT_EQ(&clip.FrameAt(9), &clip.FrameAt(1));
}

TEST(BakedWeaponVfxClip, PathTrailsListTheValidMainTrailFirst) {
    // It has no sorting order and reads back as 0, while its copy gets 7, so the checks can tell
    // the two apart by position.
    const json trail = {{"_material", "Materials/Trail"}, {"_time", 0.2}, {"_widthMultiplier", 0.5}};
    json second = trail;
    second["_sortingOrder"] = 7;
    // Each of these lacks something a trail needs: a material that is not blank, a time above 0
    // and a width above 0.
    const json invalidMains[] = {json::object(),
                                 {{"_material", " "}, {"_time", 1}, {"_widthMultiplier", 1}},
                                 {{"_material", "M"}, {"_time", 0}, {"_widthMultiplier", 1}},
                                 {{"_material", "M"}, {"_time", 1}, {"_widthMultiplier", 0}}};
    for (const json& main : invalidMains) {
        SCOPED_TRACE(main.dump());
        const BakedWeaponVfxClip clip =
            BakedWeaponVfxClip::FromJson({{"_pathTrail", main}, {"_additionalPathTrails", {trail, second}}});
        // An invalid main trail takes no place in the list, so the additional ones start at index
        // 0. An index outside the list returns an invalid trail.
        EXPECT_EQ(clip.PathTrailCount(), 2);
        EXPECT_EQ(clip.PathTrailAt(0).SortingOrder, 0);
        EXPECT_EQ(clip.PathTrailAt(1).SortingOrder, 7);
        EXPECT_FALSE(clip.PathTrailAt(2).Valid());
        EXPECT_FALSE(clip.PathTrailAt(-1).Valid());
    }
    // A valid main trail, marked with 3, comes ahead of the additional trail with 7 and is
    // included in the count.
    json main = trail;
    main["_sortingOrder"] = 3;
    const BakedWeaponVfxClip clip =
        BakedWeaponVfxClip::FromJson({{"_pathTrail", main}, {"_additionalPathTrails", {second}}});
    EXPECT_EQ(clip.PathTrailCount(), 2);
    EXPECT_EQ(clip.PathTrailAt(0).SortingOrder, 3);
    EXPECT_EQ(clip.PathTrailAt(1).SortingOrder, 7);
    EXPECT_FALSE(clip.PathTrailAt(2).Valid());
}

}  // namespace
}  // namespace quorbit

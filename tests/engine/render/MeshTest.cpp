/*
 * Checks a mesh's vertex, colour and index arrays with its bounds, the conversion of float colours
 * to bytes, and the list of all mesh renderers. The mesh and colour tests need no engine; the
 * renderer test uses the engine fixture because objects are freed when a frame runs.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"

namespace {

using engine::Color32;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vector3;
using MeshTest = testing_support::EngineTest;

TEST(Mesh, KeepsItsArraysAndSubMeshes) {
    Mesh mesh("Quad");
    const std::array<Vector3, 3> vertices{Vector3{-1, 0, 2}, Vector3{3, 1, 0}, Vector3{0, -4, 1}};
    const std::array<std::uint32_t, 3> first{0, 1, 2};
    const std::array<std::uint32_t, 3> second{2, 1, 0};
    mesh.SetVertices(vertices);
    mesh.SetColors(std::array{Color32{1, 2, 3, 4}, Color32{5, 6, 7, 8}, Color32::White()});
    // Sub-mesh 1 is set before sub-mesh 0, so the mesh must grow to the index given, and setting
    // the lower one later must not cut it back to one.
    mesh.SetTriangles(second, 1);
    mesh.SetTriangles(first, 0);
    mesh.RecalculateBounds();

    EXPECT_EQ(std::vector(mesh.Vertices().begin(), mesh.Vertices().end()),
              std::vector(vertices.begin(), vertices.end()));
    EXPECT_EQ(mesh.Colors()[1], (Color32{5, 6, 7, 8}));
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(std::vector(mesh.Triangles(1).begin(), mesh.Triangles(1).end()), std::vector<std::uint32_t>({2, 1, 0}));
    // An index outside the range, negative ones included, gives an empty list instead of an error.
    EXPECT_TRUE(mesh.Triangles(2).empty());
    EXPECT_TRUE(mesh.Triangles(-1).empty());
    // The bounds take the lowest and highest value on each axis, so a corner can mix vertices: the
    // minimum has x from the first, y from the third and z from the second.
    EXPECT_EQ(mesh.GetBounds(), engine::Bounds::MinMax({-1, -4, 0}, {3, 1, 2}));

    mesh.Clear();
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_TRUE(mesh.Colors().empty());
    EXPECT_EQ(mesh.SubMeshCount(), 0);
    EXPECT_TRUE(mesh.Triangles(0).empty());
    EXPECT_EQ(mesh.GetBounds(), engine::Bounds{});
    // A sub-mesh set past the count leaves the ones below it empty, not holding their old indices.
    mesh.SetTriangles(first, 1);
    EXPECT_TRUE(mesh.Triangles(0).empty());
}

TEST(Color32, RoundsClampedChannels) {
    // Channels are clamped to 0 to 1 and then scaled by 255 and rounded: 0.5 gives 127.5 and
    // becomes 128, -0.2 becomes 0 and 1.7 becomes 255.
    EXPECT_EQ(Color32::FromColor({1, 0.5f, -0.2f, 1.7f}), (Color32{255, 128, 0, 255}));
    // Cutting off the fraction would fail here: 0.002 gives 0.51 and rounds to 1, while 0.998
    // gives 254.49 and rounds to 254.
    EXPECT_EQ(Color32::FromColor({0.1f, 0.002f, 0.998f, 0}), (Color32{26, 1, 254, 0}));
}

TEST_F(MeshTest, AllMeshRenderersIncludeInactiveOnesUntilFreed) {
    engine::GameObject& shown = engine::GameObject::Create("Shown");
    MeshRenderer& first = shown.AddComponent<MeshRenderer>();
    shown.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<Mesh>("Shown");
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    hidden.SetActive(false);
    // This renderer is added to an object that is already inactive, so being listed can't depend
    // on ever having been active.
    MeshRenderer& second = hidden.AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::All(), (std::vector<MeshRenderer*>{&first, &second}));

    engine::SceneGraph::Destroy(&shown);
    EXPECT_EQ(MeshRenderer::All().size(), 2u);  // destruction waits for the end of the frame
    Frame();
    EXPECT_EQ(MeshRenderer::All(), (std::vector<MeshRenderer*>{&second}));
}

}  // namespace

#pragma once
// A backdrop under an orthographic camera at (0, 0, -10) showing a 10 x 20 view, with the tile
// template and three sprites in a temporary assets folder: "Tall" 4 x 8 and "Other" 4 x 8 world
// units, and "Fit" 5 x 10.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/world/camera/StageCameraTest.h"
#include "presentation/StageLayoutPreset.h"
#include "stage/backdrop/ScrollingBackground.h"

namespace quorbit {

// The tiling flags of a configuration.
struct BackdropFlags {
    bool worldLocked = false;
    bool singleTile = false;
    bool horizontalThreeTileMap = false;
};

class ScrollingBackgroundTest : public StageCameraTest {
protected:
    void SetUp() override {
        StageCameraTest::SetUp();
        assets_.Set("Prefabs/InGame/PF_BgTile", R"({"components": [{"type": "SpriteRenderer"}]})");
        SpriteSheet("Tall", 400, 800);
        SpriteSheet("Other", 400, 800);
        SpriteSheet("Fit", 500, 1000);
        camera_ = &MakeCamera(true);
        camera_->orthographicSize = 10;
        camera_->SetAspect(0.5f);
        backdrop_ = &engine::GameObject::Create("ScrollingBackground").AddComponent<ScrollingBackground>();
    }

    // A layer drawing the sprite, with further authored fields; its sprite is loaded now, so a statics
    // reset makes it another art.
    static ScrollingBackgroundLayer Layer(const std::string& sprite, nlohmann::json fields = nlohmann::json::object()) {
        fields["_sprite"] = "Sprites/Test/" + sprite;
        return ScrollingBackgroundLayer::FromJson(fields);
    }
    void Configure(const std::vector<ScrollingBackgroundLayer>& layers, BackdropFlags flags = {}, int stage = 1) const {
        backdrop_->Configure(*camera_, {0, 1, 0}, layers, stage, flags.worldLocked, flags.singleTile,
                             flags.horizontalThreeTileMap);
    }

    // The backdrop's children: layer holders in the order they were made, fading ones included.
    engine::GameObject& Holder(int child = 0) const { return *backdrop_->GetGameObject().Child(child); }
    static engine::SpriteRenderer& Tile(const engine::GameObject& holder, int column, int row) {
        engine::GameObject* tile = holder.FindChild("Tile_" + std::to_string(column) + "_" + std::to_string(row));
        EXPECT_NE(tile, nullptr) << column << " " << row;
        return *tile->GetComponent<engine::SpriteRenderer>();
    }
    engine::Vector3 TilePosition(int column, int row, int child = 0) const {
        return Tile(Holder(child), column, row).GetTransform().Position();
    }
    void MoveCamera(engine::Vector3 position) const { camera_->GetTransform().SetPosition(position); }

    engine::Camera* camera_ = nullptr;
    ScrollingBackground* backdrop_ = nullptr;

private:
    void SpriteSheet(const std::string& name, int width, int height) const {
        const nlohmann::json sheet{{"sprites", {{{"name", name}, {"rect", {0, 0, width, height}}}}}};
        assets_.Set("Sprites/Test/" + name, sheet.dump(), ".sprite");
    }
};

}  // namespace quorbit

#pragma once
// Camera tests over the default stage tuning: a portrait 1080 x 1920 screen and field cameras.

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageConfigTest.h"

namespace quorbit {

class StageCameraTest : public StageConfigTest {
protected:
    static engine::Camera& MakeCamera(bool orthographic, engine::Vector3 position = {0, 0, -10}) {
        engine::GameObject& object = engine::GameObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 8;
        return camera;
    }
};

}  // namespace quorbit

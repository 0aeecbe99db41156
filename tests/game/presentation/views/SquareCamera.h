#pragma once
// An orthographic camera ten units in front of the play plane with a square view showing x and y from
// -5 to 5, so a viewport unit is ten world units.

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

inline engine::Camera& SquareCamera() {
    engine::GameObject& object = engine::GameObject::Create("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.SetAspect(1);
    return camera;
}

}  // namespace testing_support

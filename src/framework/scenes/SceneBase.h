#pragma once
// Optional base view for a scene's root object: initialises once its scene has become the active one.

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace halvicorn {

class SceneBase : public engine::Component {
public:
    // The first call makes this view Scenes::Current, calls OnInitialize and returns true; later calls do nothing.
    bool Initialize();

protected:
    void Start() override;
    virtual void OnInitialize() {}

private:
    engine::Routine WaitUntilActive();

    bool initialized_ = false;
};

}  // namespace halvicorn

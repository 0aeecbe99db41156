#pragma once
// The view on the first scene's object that starts the boot sequence, once per process.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace halvicorn {

class Bootstrap : public engine::Component {
public:
    // The view's object survives later scene loads.
    bool persistAcrossScenes = true;
    // Starts the boot when created; otherwise only Run() starts it.
    bool runOnAwake = true;

    // Starts the boot unless this process has started it already.
    void Run();

    void SetFields(const nlohmann::json& fields);
    static void ResetStatics();

protected:
    void Awake() override;
};

}  // namespace halvicorn

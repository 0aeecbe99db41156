/*
 * Starts the boot sequence at most once until the statics are reset, whether from Awake or from
 * Run. Both check one process-wide flag and hand over to StartBoot, which sets it and lets the
 * task run unawaited with a failure handler. The flag stays set after a failure, so a failed boot
 * is not started again.
 */
#include "framework/boot/Bootstrap.h"

#include <exception>
#include <string>

#include "engine/async/Forget.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/boot/Boot.h"

namespace halvicorn {
namespace {

bool& HasRun() {
    static bool hasRun = false;
    return hasRun;
}

// Set before anything is awaited, so two views made in one frame cannot both start a run.
void StartBoot(const std::string& origin) {
    HasRun() = true;
    // Holds its own copy of origin, since the task can fail after StartBoot has returned.
    auto logFailure = [origin](const std::string& message) {
        engine::Log::Error("[Halvicorn.Boot] Bootstrap." + origin + " failed catastrophically: " + message);
    };
    try {
        engine::Forget(Boot::RunAsync(), [logFailure](std::exception_ptr error) {
            logFailure(engine::ErrorMessage(error));
        });
    } catch (...) {
        // Catches what is thrown while the task is being started; a fault of the task itself
        // reaches the handler above.
        logFailure(engine::ErrorMessage(std::current_exception()));
    }
}

}  // namespace

void Bootstrap::Awake() {
    if (persistAcrossScenes) GetGameObject().SetPersistent(true);
    if (!runOnAwake || HasRun()) return;
    StartBoot("Awake");
}

void Bootstrap::Run() {
    if (HasRun()) return;
    StartBoot("Run");
}

void Bootstrap::SetFields(const nlohmann::json& fields) {
    persistAcrossScenes = fields.value("persistAcrossScenes", persistAcrossScenes);
    runOnAwake = fields.value("runOnAwake", runOnAwake);
}

void Bootstrap::ResetStatics() { HasRun() = false; }

ENGINE_REGISTER_STATICS(Framework, &Bootstrap::ResetStatics);
ENGINE_REGISTER_COMPONENT(Bootstrap, "Bootstrap");

}  // namespace halvicorn

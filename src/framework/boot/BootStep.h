#pragma once
// The base of every boot step. Declare a step class to the runner with
// HALVICORN_BOOT_STEP(Type, .Order = …[, .AwaitOrder = …][, .StopOnFailure = true]) at namespace scope.

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "framework/boot/BootStepRegistry.h"
#include "framework/boot/IBootStep.h"

namespace halvicorn {

class BootStep : public IBootStep {
public:
    // The step class's short name, without namespace ("PlayerBootStep").
    std::string Name() const override;

protected:
    // Polls the condition every 50 ms, counting 0.05 s per poll, for up to maxRetries + 1
    // attempts of timeoutSeconds each; onRetry runs between attempts. True as soon as the
    // condition holds; false when every attempt timed out or there is no condition. An error
    // thrown by the condition or onRetry faults the task.
    engine::Task<bool> WaitUntilAsync(std::function<bool()> condition, float timeoutSeconds = 4.0f,
                                      int maxRetries = 2, std::function<void()> onRetry = {});
};

}  // namespace halvicorn

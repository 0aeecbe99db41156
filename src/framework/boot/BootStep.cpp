/*
 * Supplies boot steps with a default name, taken from the object's dynamic type, and a polling
 * wait that suspends between checks.
 */
#include "framework/boot/BootStep.h"

#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/text/Format.h"

namespace halvicorn {

std::string BootStep::Name() const { return engine::ShortTypeName(typeid(*this)); }

engine::Task<bool> BootStep::WaitUntilAsync(std::function<bool()> condition, float timeoutSeconds, int maxRetries,
                                            std::function<void()> onRetry) {
    if (!condition) co_return false;
    for (int attempt = 0; attempt <= maxRetries; ++attempt) {
        // Counted per poll in single precision, not measured: 4 s is reached on the 81st poll.
        float elapsed = 0;
        while (!condition()) {
            co_await engine::Delay(0.05);
            elapsed += 0.05f;
            if (elapsed >= timeoutSeconds) {
                engine::Log::Warning(engine::Format("[Halvicorn.Boot] {0}: attempt {1}/{2} timed out after {3:F1}s.",
                                                    Name(), attempt + 1, maxRetries + 1, timeoutSeconds));
                break;
            }
        }
        // Checks once more after a timeout, so a condition that came true during the last delay
        // still succeeds.
        if (condition()) co_return true;
        // With maxRetries 2 there are three attempts, and onRetry runs after the first and second
        // but not after the last.
        if (attempt + 1 <= maxRetries && onRetry) onRetry();
    }
    co_return false;
}

}  // namespace halvicorn

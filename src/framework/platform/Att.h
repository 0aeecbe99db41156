#pragma once
// Consent to cross-app tracking. This platform has no such prompt: the answer is always NotApplicable.

#include <cstdint>

#include "engine/async/Task.h"

namespace halvicorn {

enum class AttStatus : std::int32_t {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    NotApplicable = 4,
};

class Att {
public:
    Att() = delete;

    static AttStatus Status() { return AttStatus::NotApplicable; }
    static bool IsAuthorized() { return false; }
    // Completed at once with NotApplicable; no prompt is shown.
    static engine::Task<AttStatus> RequestAsync();
};

}  // namespace halvicorn

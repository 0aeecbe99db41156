/*
 * Answers the consent request with a constant, from a coroutine that awaits nothing.
 */
#include "framework/platform/Att.h"

namespace halvicorn {

engine::Task<AttStatus> Att::RequestAsync() { co_return AttStatus::NotApplicable; }

}  // namespace halvicorn

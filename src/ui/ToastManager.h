#pragma once
// Least form until toasts land: only the once-only lifecycle the service root drives.

#include "core/managers/ContentManager.h"

namespace quorbit {

class ToastManager final : public ContentManager {};

}  // namespace quorbit

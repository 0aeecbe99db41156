#pragma once
// Least form until the tutorial lands: only the once-only lifecycle the service root drives.

#include "core/managers/ContentManager.h"

namespace quorbit {

class TutorialManager final : public ContentManager {};

}  // namespace quorbit

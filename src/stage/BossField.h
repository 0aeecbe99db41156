#pragma once
// The stage field under its own name, so that the mode has a field template of its own.
#include "stage/StageField.h"

namespace quorbit {

class BossField final : public StageField {};

}  // namespace quorbit

/*
 * One flag lets Initialize succeed once until Clear lowers it again.
 */
#include "core/managers/ManagerBase.h"

namespace quorbit {

bool ManagerBase::Initialize() {
    if (initialized_) return false;
    initialized_ = true;
    return true;
}

void ManagerBase::Clear() { initialized_ = false; }

}  // namespace quorbit

#include "engine/core/Statics.h"

#include <vector>

namespace engine::Statics {
namespace {

std::vector<ResetFn>& Resets() {
    static std::vector<ResetFn> resets;
    return resets;
}

}  // namespace

bool Register(ResetFn reset) {
    Resets().push_back(reset);
    return true;
}

void ResetAll() {
    for (ResetFn reset : Resets()) reset();
}

}  // namespace engine::Statics

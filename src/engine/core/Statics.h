#pragma once
// Process-wide static state registers its reset here; process start and every test
// call ResetAll so that a run never sees what an earlier one left.

namespace engine::Statics {

using ResetFn = void (*)();

// Returns true so that it can initialise a namespace-scope constant.
bool Register(ResetFn reset);
// Runs every registered reset in registration order.
void ResetAll();

}  // namespace engine::Statics

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a reset function from a translation unit.
#define ENGINE_REGISTER_STATICS(fn) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineStaticsRegistered_, __LINE__) = \
        ::engine::Statics::Register(fn)

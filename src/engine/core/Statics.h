#pragma once
// Process-wide static state registers its reset here; process start and every test
// call ResetAll so that a run never sees what an earlier one left.

namespace engine::Statics {

using ResetFn = void (*)();

// When a reset runs. Stages run in this order; within a stage, resets run in registration order,
// which is static-initialisation order and so depends on the link. Each reset therefore restores its
// own state as a fresh process has it, whatever other resets of its stage ran before or after it.
enum class Stage {
    SceneObjects,  // every object is destroyed while everything below still works, so its hooks run normally
    Game,          // the game's services
    Framework,     // the application framework's services
    Platform,      // device and vendor services
    Engine,        // engine services and registries: scenes, UI, cameras, colliders, resources, clocks
    PendingWork,   // routines, tweens and detached tasks; dropping them may queue calls
    Calls,         // timers, main-thread calls and pollers, last: nothing queued by a reset above survives
};

// The order of the resets within each stage.
enum class Order {
    Registered,
    ReversedWithinStage,  // for tests that show no reset depends on the order within its stage
};

// Returns true so that it can initialise a namespace-scope constant.
bool Register(Stage stage, ResetFn reset);
// Runs every registered reset, stage by stage.
void ResetAll(Order order = Order::Registered);

}  // namespace engine::Statics

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a reset function from a translation unit, at the named Stage.
#define ENGINE_REGISTER_STATICS(stage, fn) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineStaticsRegistered_, __LINE__) = \
        ::engine::Statics::Register(::engine::Statics::Stage::stage, fn)

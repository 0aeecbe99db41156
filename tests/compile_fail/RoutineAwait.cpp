// Compiled by CTest, never linked: a routine that awaits ROUTINE_AWAITS(), defined on the command line
// as a routine wait (must compile) or as something else (must be refused with the routine's message).

#include "engine/async/AsyncMutex.h"
#include "engine/async/Delay.h"
#include "engine/async/NextFrame.h"
#include "engine/async/SharedTask.h"
#include "engine/async/Task.h"
#include "engine/routines/Routine.h"

namespace {

engine::Task<int> SomeTask();
engine::AsyncMutex& SomeMutex();
const engine::SharedTask<int>& SomeSharedTask();

engine::Task<void> DelayOneSecond() { return engine::Delay(1); }
engine::AsyncMutex::LockAwaiter LockSomeMutex() { return SomeMutex().LockAsync(); }

}  // namespace

engine::Routine Awaits() { co_await ROUTINE_AWAITS(); }

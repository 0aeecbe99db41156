#include "services/boot/SaveBootStep.h"

#include "framework/save/Save.h"
#include "persistence/PlayerSaveSafety.h"

namespace {
// Builds with assertions are the development builds; their save files are indented for reading.
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif
}  // namespace

namespace quorbit {

engine::Task<void> SaveBootStep::RunAsync() {
    halvicorn::Save::Configure({.PrettyPrint = kDevelopmentBuild});
    PlayerSaveSafety::Initialize();
    co_return;
}

}  // namespace quorbit

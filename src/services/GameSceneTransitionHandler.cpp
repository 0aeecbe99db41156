/*
 * Supplies scene hooks that add no work to a switch. The routines finish on their first step
 * without yielding a frame, and the unload answer ignores the scene name.
 */
#include "services/GameSceneTransitionHandler.h"

namespace quorbit {

void GameSceneTransitionHandler::OnBeforeSceneLoaded(const std::string&, const std::string&) {}

engine::Routine GameSceneTransitionHandler::OnBeforeSceneChange(std::string, std::string) { co_return; }

engine::Routine GameSceneTransitionHandler::OnAfterSceneLoaded(engine::Scene) { co_return; }

engine::Routine GameSceneTransitionHandler::OnAfterSceneChanged(engine::Scene) { co_return; }

bool GameSceneTransitionHandler::ShouldUnloadScene(const std::string&) { return true; }

}  // namespace quorbit

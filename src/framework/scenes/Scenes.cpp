/*
 * Drives scene loads through the engine's scene manager, with the handler, the current view and
 * the routine host held in one function-local state. Load and Reload call the handler's hook and
 * load at once, while the asynchronous calls start a coroutine on a component. A switch awaits the
 * plain asynchronous load as its middle step, so both share its progress and activation; around it
 * come the handler's hooks and the unloading of other scenes.
 */
#include "framework/scenes/Scenes.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "framework/scenes/SceneBase.h"

namespace halvicorn {
namespace {

// Hosts the asynchronous loads so they survive the unloading of the scene that started them.
class SceneRunner final : public engine::Component {};

struct State {
    std::shared_ptr<ISceneTransitionHandler> handler;
    engine::Ref<SceneBase> current;
    engine::Ref<SceneRunner> runner;
};

// Built on the first call, so callers don't depend on the order in which static objects are
// initialised.
State& S() {
    static State state;
    return state;
}

// Creates the host on first use, and anew once ResetStatics has emptied the reference.
engine::Component& Runner() {
    if (!S().runner) {
        engine::GameObject& object = engine::GameObject::Create("@Halvicorn.Scenes.Runner");
        object.SetPersistent(true);
        S().runner = &object.AddComponent<SceneRunner>();
    }
    return *S().runner;
}

void Report(const Scenes::Progress& onProgress, float progress) {
    if (onProgress) onProgress(progress);
}

engine::Routine WaitUntilDone(std::shared_ptr<engine::SceneOperation> operation) {
    while (!operation->IsDone()) co_await engine::WaitFrame{};
}

// Loading maps onto 0..1 and reports exactly 1 before activation; the loaded scene becomes active.
engine::Routine CoLoadAsync(std::string sceneName, Scenes::Progress onProgress) {
    if (sceneName.empty()) {
        engine::Log::Error("[Halvicorn.Scenes] CoLoadAsync: scene name is null or empty.");
        co_return;
    }
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        engine::Log::Error("[Halvicorn.Scenes] LoadSceneAsync returned null for '" + sceneName + "'.");
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    // Progress below 0.9 is stretched over the full range, so 0.45 reports 0.5. The wait stops at
    // 0.9 rather than at IsDone, since activation is still held back here.
    while (operation->Progress() < 0.9f) {
        Report(onProgress, operation->Progress() / 0.9f);
        co_await engine::WaitFrame{};
    }
    Report(onProgress, 1.0f);
    // The id exists only once Add has returned, so the listener shares a slot for it and reads it
    // when it fires. It is connected before activation is allowed, so that the load event is not
    // missed.
    auto connection = std::make_shared<engine::ConnectionId>();
    *connection = engine::SceneManager::SceneLoaded().Add([sceneName, connection](engine::Scene scene, auto) {
        // Another scene finishing meanwhile leaves the listener connected.
        if (scene.Name() != sceneName) return;
        engine::SceneManager::SetActiveScene(scene);
        engine::SceneManager::SceneLoaded().Remove(*connection);
    });
    operation->SetAllowSceneActivation(true);
    co_await WaitUntilDone(operation);
}

// The handler is read at each hook, so one installed during a switch takes over its later hooks;
// the copy keeps it alive while its routine runs.
engine::Routine CoSwitchAsync(std::string sceneName, Scenes::Progress onProgress) {
    if (sceneName.empty()) co_return;
    if (const auto handler = S().handler)
        co_await handler->OnBeforeSceneChange(engine::SceneManager::GetActiveScene().Name(), sceneName);
    co_await CoLoadAsync(sceneName, onProgress);

    // The load routine returns no result, so the scene is looked up by name; OnAfterSceneLoaded is
    // skipped when that finds no valid one.
    const engine::Scene loaded = engine::SceneManager::GetSceneByName(sceneName);
    if (loaded.IsValid()) {
        engine::SceneManager::SetActiveScene(loaded);
        if (const auto handler = S().handler) co_await handler->OnAfterSceneLoaded(loaded);
    }
    // Walks a copy of the list, last entry first, so unloading cannot disturb the loop. Scenes
    // bearing the target name stay; each unload finishes before the next starts.
    const std::vector<engine::Scene> scenes = engine::SceneManager::LoadedScenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (it->Name() == sceneName) continue;
        if (const auto handler = S().handler; handler && !handler->ShouldUnloadScene(it->Name())) continue;
        if (auto operation = engine::SceneManager::UnloadSceneAsync(*it)) co_await WaitUntilDone(operation);
    }
    if (const auto handler = S().handler) co_await handler->OnAfterSceneChanged(engine::SceneManager::GetActiveScene());
}

}  // namespace

SceneBase* Scenes::Current() { return S().current.Get(); }

void Scenes::Initialize(std::shared_ptr<ISceneTransitionHandler> handler) { S().handler = std::move(handler); }

void Scenes::SetHandler(std::shared_ptr<ISceneTransitionHandler> handler) { Initialize(std::move(handler)); }

void Scenes::Load(const std::string& sceneName) {
    if (sceneName.empty()) {
        engine::Log::Error("[Halvicorn.Scenes] Load: scene name is null or empty.");
        return;
    }
    if (S().handler) S().handler->OnBeforeSceneLoaded(engine::SceneManager::GetActiveScene().Name(), sceneName);
    engine::SceneManager::LoadScene(sceneName);
}

void Scenes::Reload() {
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    if (!active.IsValid()) {
        engine::Log::Error("[Halvicorn.Scenes] Reload: active scene is invalid.");
        return;
    }
    if (S().handler) S().handler->OnBeforeSceneLoaded(active.Name(), active.Name());
    engine::SceneManager::LoadScene(active.BuildIndex());
}

engine::RoutineHandle Scenes::LoadAsync(const std::string& sceneName, Progress onProgress) {
    return LoadAsync(Runner(), sceneName, std::move(onProgress));
}

// The routine takes the name by value, so the caller's string need not outlive this call.
engine::RoutineHandle Scenes::LoadAsync(engine::Component& runner, const std::string& sceneName, Progress onProgress) {
    return runner.StartRoutine(CoLoadAsync(sceneName, std::move(onProgress)));
}

engine::RoutineHandle Scenes::SwitchAsync(const std::string& sceneName, Progress onProgress) {
    return SwitchAsync(Runner(), sceneName, std::move(onProgress));
}

engine::RoutineHandle Scenes::SwitchAsync(engine::Component& runner, const std::string& sceneName,
                                          Progress onProgress) {
    return runner.StartRoutine(CoSwitchAsync(sceneName, std::move(onProgress)));
}

void Scenes::SetCurrent(SceneBase* scene) { S().current = scene; }

// Drops the handler, view and host references together; a switch awaiting a hook still holds its
// own handler copy.
void Scenes::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Framework, &Scenes::ResetStatics);

}  // namespace halvicorn

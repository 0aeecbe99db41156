/*
 * Keeps the registered definitions, the loaded scenes and the operations in progress in one static
 * State. LoadScene does its whole work within the call, while the asynchronous requests queue an
 * operation that RunOperations carries on frame by frame. Both kinds of load meet in Build, which
 * marks the new scene as the one being built, so that roots created by the factory find it through
 * SceneForNewRoots. State is changed before the event that reports it is raised, so handlers
 * already see the new situation.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Templates.h"
#include "engine/scene/detail/SceneState.h"

namespace engine {
namespace {

using detail::SceneState;
using detail::SceneStatus;

constexpr int kLoadFrames = 3;  // frames a load takes to reach 0.9
constexpr double kLoadedProgress = 0.9;

struct Definition {
    std::string name;
    SceneFactory build;
};

std::shared_ptr<SceneState> NewDontDestroyOnLoad() {
    return std::make_shared<SceneState>(SceneState{.name = "DontDestroyOnLoad"});
}

struct State {
    // A build index is a position in this list. Entries are only appended until ResetStatics
    // clears them together with the operations, so an index held by a waiting load stays good.
    std::vector<Definition> definitions;
    // In load order; the front one takes over when the active scene is unloaded.
    std::vector<std::shared_ptr<SceneState>> loaded;
    std::shared_ptr<SceneState> active;
    // Set only during a load. It goes before the active scene for new roots, and LoadScene refuses
    // while it is set.
    std::shared_ptr<SceneState> building;
    std::shared_ptr<SceneState> dontDestroyOnLoad = NewDontDestroyOnLoad();
    std::vector<std::shared_ptr<SceneOperation>> operations;
    // Incremented before use, so the first load gets 1 and 0 remains the handle of no scene.
    int lastHandle = 0;
    Event<Scene, LoadSceneMode> sceneLoaded{EventGuard::LogAndContinue("[Engine] SceneLoaded handler failed: ")};
    Event<Scene> sceneUnloaded{EventGuard::LogAndContinue("[Engine] SceneUnloaded handler failed: ")};
    Event<Scene, Scene> activeSceneChanged{EventGuard::LogAndContinue("[Engine] ActiveSceneChanged handler failed: ")};
};

State& S() {
    static State state;
    return state;
}

// Logs a miss itself, so callers only have to test for a negative index.
int FindDefinition(std::string_view name) {
    const auto& definitions = S().definitions;
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i].name == name) return static_cast<int>(i);
    Log::Error("[Engine] Scene '" + std::string(name) + "' is not registered.");
    return -1;
}

bool IsKnownIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(S().definitions.size())) return true;
    Log::Error("[Engine] No scene is registered at build index " + std::to_string(buildIndex) + ".");
    return false;
}

std::shared_ptr<SceneOperation> RefuseUnload(std::string_view name, const char* reason) {
    Log::Error("[Engine] UnloadSceneAsync: '" + std::string(name) + "' " + reason + ".");
    return nullptr;
}

// Only the list lets go of the record. Handles share its ownership, which is why a Scene can still
// give its name afterwards.
void Forget(const std::shared_ptr<SceneState>& scene) {
    auto& loaded = S().loaded;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), scene), loaded.end());
}

std::shared_ptr<SceneState> NewScene(int buildIndex) {
    return std::make_shared<SceneState>(SceneState{.name = S().definitions[static_cast<std::size_t>(buildIndex)].name,
                                                   .buildIndex = buildIndex,
                                                   .handle = ++S().lastHandle});
}

// Builds the scene's objects into it and lists it as loaded; a failing factory keeps what it built.
void Build(const std::shared_ptr<SceneState>& scene) {
    // Listed before the factory runs, so code in the factory can already find the scene by name.
    S().loaded.push_back(scene);
    S().building = scene;
    // A copy: the factory may register scenes while it runs.
    const SceneFactory build = S().definitions[static_cast<std::size_t>(scene->buildIndex)].build;
    try {
        // An empty factory is skipped, since calling it would throw and be logged as a failed
        // build; the scene simply comes out empty.
        if (build) build();
    } catch (const std::exception& e) {
        Log::Error("[Engine] Scene '" + scene->name + "' failed to build: " + e.what());
    }
    // Also reached after a factory's exception was logged. Were it left set, later calls of
    // LoadScene would be refused and new roots would go on joining this scene.
    S().building.reset();
}

// The exchange comes before the event, so a handler that makes the same scene active again returns
// at the check instead of raising the event in a loop. On the first load the previous scene is
// null, and handlers get a Scene that is not valid.
void MakeActive(const std::shared_ptr<SceneState>& scene) {
    if (S().active == scene) return;
    const std::shared_ptr<SceneState> previous = std::exchange(S().active, scene);
    S().activeSceneChanged.Raise(Scene(previous), Scene(scene));
}

}  // namespace

bool SceneManager::Register(std::string name, SceneFactory build) {
    for (const Definition& definition : S().definitions) {
        if (definition.name == name) {
            Log::Error("[Engine] Scene '" + name + "' is already registered.");
            return false;
        }
    }
    S().definitions.push_back({std::move(name), std::move(build)});
    return true;
}

bool SceneManager::RegisterTemplate(std::string name, std::string templatePath) {
    // The path is looked up each time the scene is built, so the template need not exist when the
    // scene is registered.
    return Register(std::move(name), [templatePath = std::move(templatePath)] {
        if (const auto found = Templates::Load(templatePath))
            Instantiate(*found);
        else
            Log::Error("[Engine] Scene template '" + templatePath + "' not found.");
    });
}

bool SceneManager::LoadScene(std::string_view name) {
    const int buildIndex = FindDefinition(name);
    return buildIndex >= 0 && LoadScene(buildIndex);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!IsKnownIndex(buildIndex)) return false;
    // A factory that loaded another scene from here would queue the roots it is still building for
    // destruction.
    if (S().building) {
        Log::Error("[Engine] LoadScene: '" + S().definitions[static_cast<std::size_t>(buildIndex)].name +
                   "' requested while '" + S().building->name + "' is being built.");
        return false;
    }
    const auto scene = NewScene(buildIndex);
    // What the replaced scenes' handlers create joins the new scene, and a load from there is refused.
    S().building = scene;
    for (GameObject* root : SceneGraph::Roots())
        if (!root->IsPersistent()) SceneGraph::Destroy(root);
    // All replaced scenes are marked before the first event. With A and B replaced, the handler
    // told about A already sees B as not valid and finds no loaded scene.
    const auto replaced = std::exchange(S().loaded, {});
    for (const auto& old : replaced) old->status = SceneStatus::Unloaded;
    for (const auto& old : replaced) S().sceneUnloaded.Raise(Scene(old));
    Build(scene);
    // Comes after Build has cleared the building mark, so ActiveSceneChanged handlers may load
    // another scene.
    MakeActive(scene);
    S().sceneLoaded.Raise(Scene(scene), LoadSceneMode::Single);
    return true;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int buildIndex = FindDefinition(name);
    if (buildIndex < 0) return nullptr;
    // The constructor is private to SceneOperation and its friend SceneManager, so
    // std::make_shared could not call it.
    std::shared_ptr<SceneOperation> operation(
        new SceneOperation(SceneOperation::Kind::Load, buildIndex, {}, Time::FrameCount()));
    S().operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    const auto& loaded = S().loaded;
    if (std::find(loaded.begin(), loaded.end(), scene.state_) == loaded.end())
        return RefuseUnload(scene.Name(), "is not a loaded scene");
    // Keeping the last scene guarantees that one is left to become active below.
    if (loaded.size() == 1) return RefuseUnload(scene.Name(), "is the last loaded scene");
    for (GameObject* root : scene.RootObjects()) SceneGraph::Destroy(root);
    // Unloading still counts as valid, which RunOperations relies on: RootObjects returns nothing
    // for a scene that is not valid, so late roots would be missed.
    scene.state_->status = SceneStatus::Unloading;
    // Removed before the hand-over, so the front of the list cannot be the scene that is going.
    Forget(scene.state_);
    if (S().active == scene.state_) MakeActive(S().loaded.front());
    std::shared_ptr<SceneOperation> operation(
        new SceneOperation(SceneOperation::Kind::Unload, -1, scene, Time::FrameCount()));
    S().operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // The search covers the loaded list only, so a scene whose unload is already under way is
    // refused here. With two loads of one name, the earlier is taken.
    const Scene scene = GetSceneByName(name);
    return scene.IsValid() ? UnloadSceneAsync(scene) : RefuseUnload(name, "is not a loaded scene");
}

Scene SceneManager::GetActiveScene() { return Scene(S().active); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    const auto& loaded = S().loaded;
    // A handle to no scene holds a null record, which is not in the list, so the same search
    // refuses it.
    if (std::find(loaded.begin(), loaded.end(), scene.state_) == loaded.end()) return false;
    MakeActive(scene.state_);
    return true;
}

std::vector<Scene> SceneManager::LoadedScenes() {
    std::vector<Scene> scenes;
    for (const auto& scene : S().loaded) scenes.push_back(Scene(scene));
    return scenes;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : S().loaded)
        if (scene->name == name) return Scene(scene);
    return {};
}

Scene SceneManager::DontDestroyOnLoadScene() { return Scene(S().dontDestroyOnLoad); }

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return S().sceneLoaded; }
Event<Scene>& SceneManager::SceneUnloaded() { return S().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() { return S().activeSceneChanged; }

Scene SceneManager::SceneForNewRoots() { return Scene(S().building ? S().building : S().active); }

// Handlers may start or finish other operations, so the walk runs over a snapshot.
void SceneManager::RunOperations() {
    const auto operations = S().operations;
    for (const auto& operation : operations) {
        // An operation started in frame 10 first advances in frame 11, whether it was requested
        // before or after this phase.
        if (operation->startFrame_ >= Time::FrameCount()) continue;
        if (operation->kind_ == SceneOperation::Kind::Unload) {
            // Roots that joined the scene after the request (a child moved to the root) go too.
            const auto roots = operation->scene_.RootObjects();
            for (GameObject* root : roots) SceneGraph::Destroy(root);
            // The unload completes only in a pass that finds no roots left. Destroy ignores roots
            // already queued, so asking again in each pass does no harm.
            if (!roots.empty()) continue;
            operation->scene_.state_->status = SceneStatus::Unloaded;
            operation->progress_ = 1;
            operation->done_ = true;
            S().sceneUnloaded.Raise(operation->scene_);
        } else if (operation->loadedFrames_ < kLoadFrames) {
            // The count goes 1, 2, 3 and the progress 0.3, 0.6, 0.9. A load started in frame 10
            // reads 0.9 in frame 13 and is built in frame 14 at the earliest.
            ++operation->loadedFrames_;
            // In double, so the hold value is exactly 0.9f for callers that compare against it.
            operation->progress_ = static_cast<float>(kLoadedProgress * operation->loadedFrames_ / kLoadFrames);
        } else if (operation->allowSceneActivation_) {
            const auto scene = NewScene(operation->buildIndex_);
            Build(scene);
            operation->scene_ = Scene(scene);
            operation->progress_ = 1;
            // Set before the event, so a handler that holds the operation reads it as done.
            operation->done_ = true;
            // An additive load leaves the active scene alone, except when there is none, as when
            // the first load is asynchronous.
            if (!S().active) MakeActive(scene);
            S().sceneLoaded.Raise(Scene(scene), LoadSceneMode::Additive);
        }
    }
    auto& pending = S().operations;
    // Erases from the current list and not from the snapshot, because operations that handlers
    // added during the walk must stay.
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& op) { return op->done_; }),
                  pending.end());
}

void SceneManager::ResetStatics() {
    State& s = S();
    s.definitions.clear();
    s.loaded.clear();
    s.active.reset();
    s.building.reset();
    // A new record, so that handles kept from before the reset no longer compare equal to the
    // current scene.
    s.dontDestroyOnLoad = NewDontDestroyOnLoad();
    s.operations.clear();
    s.lastHandle = 0;
    s.sceneLoaded.Clear();
    s.sceneUnloaded.Clear();
    s.activeSceneChanged.Clear();
}

ENGINE_REGISTER_STATICS(Engine, &SceneManager::ResetStatics);

}  // namespace engine

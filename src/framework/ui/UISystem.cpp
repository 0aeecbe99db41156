/*
 * Creates views from the host's templates, tracks the open panels and popups in two stacks and
 * raises events as they come and go. Opening goes through InstantiateView, which asks the provider
 * for a template and the spawner for an object, and then through Register, which gives the view
 * its order and announces it. Closing ends in FinalRemoval, which takes the view off its stack and
 * hands the object back to the spawner. Everything shares one State, so Initialize must come
 * before the first view is made. Gather stands apart and joins the UIMotion animations below an
 * object.
 */
#include "framework/ui/UISystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIMotion.h"

namespace halvicorn {

namespace {

// The vector's order is the stacking order, with the top at the back. A held view can be destroyed
// elsewhere and leave an empty reference, so readers go through Live instead of using views
// directly.
template <typename View>
struct Stack {
    std::vector<engine::Ref<View>> views;
    std::int32_t nextOrder = 0;
    engine::Event<View&> opened;
    engine::Event<View&> closed;

    // The live views, bottom first; views destroyed behind the registry's back drop out.
    std::vector<View*> Live() const {
        std::vector<View*> live;
        for (const auto& view : views)
            if (view) live.push_back(view.Get());
        return live;
    }
    bool Holds(const View* view) const {
        // Null is ruled out first, since an emptied reference also yields null and would count as
        // a match.
        return view && std::any_of(views.begin(), views.end(), [view](const auto& held) { return held.Get() == view; });
    }
    void Remove(const View* view) {
        // Empty references are swept out on the same pass.
        std::erase_if(views, [view](const auto& held) { return held.Get() == view || !held; });
    }
    // The view takes the next order.
    void GiveOrder(View& view) { view.SetOrder(nextOrder++); }
};

struct State {
    std::shared_ptr<IUITemplateProvider> provider;
    std::shared_ptr<IUISpawner> spawner;
    UISettings settings;
    Stack<UI_Panel> panels;
    Stack<UI_Popup> popups;
    engine::ObjectHandle root;
    engine::Event<bool> openedStateChanged;

    State() { StartOrders(); }
    // With the default settings the first 90 panel orders, 10 to 99, lie below every popup order,
    // which start at 100. Bringing a panel to the front uses up an order too.
    void StartOrders() {
        panels.nextOrder = settings.initialPanelOrder;
        popups.nextOrder = settings.initialPopupOrder;
    }
    // Back to no services, default settings, no root and the first orders.
    void Forget() {
        provider.reset();
        spawner.reset();
        settings = UISettings{};
        // The motion default is a separate static, so it has to be set whenever the settings are
        // replaced.
        UIMotion::SetDefaultUseUnscaledTime(settings.useUnscaledTimeForMotion);
        root = nullptr;
        StartOrders();
    }
};

State& TheState() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static State state;
    return state;
}

bool AnyOpen() {
    const State& state = TheState();
    return !state.panels.Live().empty() || !state.popups.Live().empty();
}

// The caller must read wasOpen before the view is pushed, because afterwards AnyOpen is true in
// any case. The push comes before the events, so handlers already find the view in its stack.
template <typename View>
void Register(Stack<View>& stack, View& view, bool wasOpen) {
    stack.GiveOrder(view);
    stack.views.emplace_back(&view);
    stack.opened.Raise(view);
    if (!wasOpen) TheState().openedStateChanged.Raise(true);
}

// Raises no event and leaves the old order unused: with panels at 10 and 11, bringing the first to
// the front gives it 12.
template <typename View>
void ToFront(Stack<View>& stack, View* view) {
    if (!stack.Holds(view)) return;
    stack.Remove(view);
    stack.views.emplace_back(view);
    stack.GiveOrder(*view);
}

// A repeated close of the same view stops at the first check, so it is announced and despawned
// once. The closed event comes before Destroy, while the view is still intact but no longer
// listed.
template <typename View>
void FinalRemoval(Stack<View>& stack, View* view) {
    if (!stack.Holds(view)) return;
    stack.Remove(view);
    stack.closed.Raise(*view);
    UISystem::Destroy(view);
    // Checked after the closed handlers have run, so a handler that opens another view prevents
    // the false.
    if (!AnyOpen()) TheState().openedStateChanged.Raise(false);
}

}  // namespace

bool UISystem::IsInitialized() {
    const State& state = TheState();
    return state.provider && state.spawner;
}

bool UISystem::UIOpened() { return AnyOpen(); }

std::vector<UI_Panel*> UISystem::Panels() { return TheState().panels.Live(); }

std::vector<UI_Popup*> UISystem::Popups() { return TheState().popups.Live(); }

engine::Vector2 UISystem::ReferenceResolution() {
    return IsInitialized() ? TheState().settings.referenceResolution : UISettings{}.referenceResolution;
}

engine::Event<bool>& UISystem::OnUIOpenedStateChanged() { return TheState().openedStateChanged; }
engine::Event<UI_Panel&>& UISystem::OnPanelOpened() { return TheState().panels.opened; }
engine::Event<UI_Panel&>& UISystem::OnPanelClosed() { return TheState().panels.closed; }
engine::Event<UI_Popup&>& UISystem::OnPopupOpened() { return TheState().popups.opened; }
engine::Event<UI_Popup&>& UISystem::OnPopupClosed() { return TheState().popups.closed; }

void UISystem::Initialize(std::shared_ptr<IUITemplateProvider> provider, std::shared_ptr<IUISpawner> spawner,
                          std::optional<UISettings> settings) {
    State& state = TheState();
    if (!provider) throw std::invalid_argument("provider");
    state.provider = std::move(provider);
    if (!spawner) throw std::invalid_argument("spawner");
    state.spawner = std::move(spawner);
    // Reached only when both services were accepted, so a throw leaves the previous settings and
    // orders in place.
    state.settings = settings.value_or(UISettings{});
    UIMotion::SetDefaultUseUnscaledTime(state.settings.useUnscaledTimeForMotion);
    state.StartOrders();
}

// This only asks the views to close; one with a close animation can still be registered when the
// call returns.
void UISystem::Clear() {
    CloseAllPopups();
    CloseAllPanels();
}

void UISystem::Reset() {
    // Must precede Forget, which drops the spawner that Destroy needs to give the objects back.
    Clear();
    TheState().Forget();
}

bool UISystem::EnsureReady(std::string_view typeName) {
    if (IsInitialized()) return true;
    engine::Log::Error("[Halvicorn.UI] Cannot create " + std::string(typeName) +
                       " — UI.Initialize has not been called.");
    return false;
}

UIBase* UISystem::InstantiateView(engine::GameObject* parent, std::string_view key, bool usePooling,
                                  const ViewType& type) {
    if (!EnsureReady(type.name)) return nullptr;
    const std::string poolKey = key.empty() ? type.name : std::string(key);
    State& state = TheState();
    const auto source = state.provider->Provide(poolKey);
    const std::string prefix = "[Halvicorn.UI] Instantiate<" + type.name + ">('" + poolKey + "'): ";
    if (!source) {
        engine::Log::Error(prefix + "prefab not found.");
        return nullptr;
    }
    engine::GameObject* instance = state.spawner->Spawn(*source, parent ? *parent : Root(), usePooling);
    if (!instance) return nullptr;
    UIBase* view = type.find(*instance);
    if (!view) {
        engine::Log::Error(prefix + type.name + " component missing on prefab.");
        // The object is already spawned and has to go back. No view carries the key here, so the
        // local one is passed.
        state.spawner->Despawn(*instance, poolKey);
        return nullptr;
    }
    // The key is set before the hooks run, since Destroy despawns under it. Initialize does
    // nothing on a recycled object or one already enabled, while OnSpawned runs on each hand-out.
    view->SetPoolKey(poolKey);
    view->Initialize();
    view->OnSpawned();
    return view;
}

void UISystem::Destroy(UIBase* view) {
    const State& state = TheState();
    if (!view || !state.spawner) return;
    // Runs before the despawn, so the view can let go of things while its object is still in use.
    view->OnRelease();
    state.spawner->Despawn(view->GetGameObject(), view->PoolKey());
}

void UISystem::RegisterPanel(UI_Panel& panel, bool wasOpen) { Register(TheState().panels, panel, wasOpen); }

void UISystem::RegisterPopup(UI_Popup& popup, bool wasOpen) { Register(TheState().popups, popup, wasOpen); }

void UISystem::ClosePanel(UI_Panel* panel) { FinalRemoval(TheState().panels, panel); }

void UISystem::ClosePopup(UI_Popup* popup) { FinalRemoval(TheState().popups, popup); }

UI_Panel* UISystem::GetLatestPanel() {
    const auto panels = Panels();
    return panels.empty() ? nullptr : panels.back();
}

UI_Popup* UISystem::GetLatestPopup() {
    const auto popups = Popups();
    return popups.empty() ? nullptr : popups.back();
}

const UISettings& UISystem::Settings() { return TheState().settings; }

engine::GameObject& UISystem::Root() {
    State& state = TheState();
    // The root is searched for or created again whenever the handle is empty, as after Reset.
    if (!state.root) {
        engine::GameObject* found = engine::GameObject::Find(state.settings.rootName);
        if (!found) {
            found = &engine::GameObject::Create(state.settings.rootName);
            // Only a root created here is made persistent; one found by name keeps its own
            // setting.
            found->SetPersistent(true);
        }
        state.root = found;
    }
    return *state.root;
}

void UISystem::SetPanelToFront(UI_Panel* panel) { ToFront(TheState().panels, panel); }

void UISystem::SetPopupToFront(UI_Popup* popup) { ToFront(TheState().popups, popup); }

engine::Sequence UISystem::GetOpenSequence(engine::GameObject* root) { return Gather(root, true); }

engine::Sequence UISystem::GetCloseSequence(engine::GameObject* root) { return Gather(root, false); }

engine::Sequence UISystem::Gather(engine::GameObject* root, bool opening) {
    engine::Sequence sequence = engine::Sequence::Create();
    if (Settings().useUnscaledTimeForMotion) sequence.SetUpdate(true);
    // Even without a root the caller gets a live, empty sequence instead of a dead handle.
    if (!root) return sequence;
    for (UIMotion* motion : root->GetComponentsInChildren<UIMotion>()) {
        const engine::Sequence part = opening ? motion->PlayOpen() : motion->PlayClose();
        // Motions of type None return a dead handle and are skipped. The others start together:
        // one of 0.25 seconds and one of 0.3 with a delay of 0.1 give 0.4 in total.
        if (part.IsActive()) sequence.Join(part);
    }
    return sequence;
}

// Calls no view code: no Close, OnRelease or despawn runs, and no event is raised before the
// handlers are dropped. Reset, in contrast, asks the views to close first and keeps the handlers.
void UISystem::ResetStatics() {
    State& state = TheState();
    state.panels.views.clear();
    state.popups.views.clear();
    state.Forget();
    state.openedStateChanged.Clear();
    state.panels.opened.Clear();
    state.panels.closed.Clear();
    state.popups.opened.Clear();
    state.popups.closed.Clear();
}

ENGINE_REGISTER_STATICS(Framework, &UISystem::ResetStatics);

}  // namespace halvicorn

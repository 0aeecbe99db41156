/*
 * Tracks the enabled canvases in one shared State and sizes the root ones to the screen. Enabling,
 * disabling and reparenting mark the root list stale, and Roots refills it when next asked. Both
 * update calls keep one order: fit the roots, rebuild layouts, raise willRender. Fitting goes
 * through an active CanvasScaler if there is one, which comes back through SetScaleFactor.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
    Event<> willRender{EventGuard::LogAndContinue("[UI] Pre-draw handler failed: ")};
    bool raising = false;
    std::vector<Canvas*> enabled;  // in the order they were enabled
    std::vector<Canvas*> roots;
    bool rootsStale = false;  // a canvas was enabled, disabled or moved since roots was filled
};

// A function-local static is built on first use, so it does not depend on the order in which other
// statics initialise.
State& S() {
    static State state;
    return state;
}

// Searches from the parent, because Enclosing would otherwise return the object's own canvas.
Canvas* EnclosingAbove(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return parent ? Canvas::Enclosing(*parent) : nullptr;
}

void RaiseWillRender() {
    // Without the flag, a handler that calls ForceUpdateCanvases would recurse without end.
    if (S().raising) return;
    S().raising = true;
    S().willRender.Raise();
    S().raising = false;
}

}  // namespace

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    const Canvas* above = EnclosingAbove(GetGameObject());
    // The canvas above may not override either, so the call climbs until one does or a root is
    // reached.
    return above ? above->EffectiveSortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactor() const {
    const Canvas* above = EnclosingAbove(GetGameObject());
    // Factors do not multiply down the tree: a nested canvas reports the root's and ignores its
    // own scaleFactor_.
    return above ? above->ScaleFactor() : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!IsRootCanvas()) return;
    scaleFactor_ = std::max(factor, 0.0001f);
    LayOutRoot();
}

bool Canvas::IsRootCanvas() const { return EnclosingAbove(GetGameObject()) == nullptr; }

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = EnclosingAbove(root->GetGameObject())) root = above;
    return *root;
}

Canvas* Canvas::Enclosing(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

const std::vector<Canvas*>& Canvas::Roots() {
    State& s = S();
    if (!s.rootsStale) return s.roots;
    s.rootsStale = false;
    s.roots.clear();
    for (Canvas* canvas : s.enabled) {
        if (!canvas->IsRootCanvas()) continue;
        // It may have been nested until now, laid out by its parent rather than the screen.
        canvas->fittedWidth_ = -1;
        s.roots.push_back(canvas);
    }
    return s.roots;
}

// By index: a size change handler may enable or move a canvas, which refills the list.
void Canvas::ForceUpdateCanvases() {
    for (std::size_t i = 0; i < Roots().size(); ++i) Roots()[i]->FitToScreen();
    LayoutRebuilder::RebuildAll();
    RaiseWillRender();
}

void Canvas::UpdateCanvases() {
    for (std::size_t i = 0; i < Roots().size(); ++i) {
        Canvas* canvas = Roots()[i];
        // Roots resets fittedWidth_ to -1 when it refills, which differs from a real screen width,
        // so a new or newly unnested root is fitted even on an unchanged screen.
        if (canvas->fittedWidth_ != Screen::Width() || canvas->fittedHeight_ != Screen::Height()) canvas->FitToScreen();
    }
    LayoutRebuilder::RebuildMarked();
    RaiseWillRender();
}

Event<>& Canvas::WillRenderCanvases() { return S().willRender; }

void Canvas::ResetStatics() {
    S().willRender.Clear();
    S().raising = false;
    S().enabled.clear();
    S().roots.clear();
    S().rootsStale = false;
}

ENGINE_REGISTER_STATICS(Engine, &Canvas::ResetStatics);

void Canvas::FitToScreen() {
    // Apply ends in LayOutRoot by way of SetScaleFactor, so on a root either branch lays out the
    // rect and records the screen size.
    if (auto* scaler = GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scaler->Apply();
    else
        LayOutRoot();
}

void Canvas::LayOutRoot() {
    if (!IsRootCanvas()) return;
    fittedWidth_ = Screen::Width();
    fittedHeight_ = Screen::Height();
    RectTransform& rect = RectTransform::Of(GetGameObject());
    const Vector2 screen{static_cast<float>(fittedWidth_), static_cast<float>(fittedHeight_)};
    rect.SetAnchorMin(Vector2::Zero());
    rect.SetAnchorMax(Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    // A 1920 x 1080 screen at factor 2 gives 960 x 540 units, which the local scale doubles back
    // to the full screen; the centred pivot then sits at (960, 540).
    rect.SetSizeDelta(screen / scaleFactor_);
    rect.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::Awake() { LayOutRoot(); }

void Canvas::OnEnable() {
    S().enabled.push_back(this);
    S().rootsStale = true;
    LayOutRoot();
}

void Canvas::OnDisable() {
    std::erase(S().enabled, this);
    // The roots list can hold this canvas until it is refilled, so read it through Roots and not
    // directly.
    S().rootsStale = true;
}

// A move can make a root nested, or a nested canvas a root, without an enable or disable.
void Canvas::OnTransformParentChanged() { S().rootsStale = true; }

void Canvas::SetFields(const nlohmann::json& fields) {
    std::string mode;
    ui_fields::Read(fields, "renderMode", mode);
    if (mode == "ScreenSpaceOverlay") renderMode_ = RenderMode::ScreenSpaceOverlay;
    if (mode == "ScreenSpaceCamera") renderMode_ = RenderMode::ScreenSpaceCamera;
    ui_fields::Read(fields, "overrideSorting", overrideSorting_);
    ui_fields::Read(fields, "sortingOrder", sortingOrder_);
}

ENGINE_REGISTER_COMPONENT(Canvas, "Canvas");

}  // namespace engine

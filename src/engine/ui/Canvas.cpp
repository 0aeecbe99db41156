#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
    Event<> willRender{EventGuard::LogAndContinue("[UI] Pre-draw handler failed: ")};
    bool raising = false;
};

State& S() {
    static State state;
    return state;
}

Canvas* EnclosingAbove(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return parent ? Canvas::Enclosing(*parent) : nullptr;
}

}  // namespace

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    const Canvas* above = EnclosingAbove(GetGameObject());
    return above ? above->EffectiveSortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactor() const {
    const Canvas* above = EnclosingAbove(GetGameObject());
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

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (GameObject* root : SceneGraph::Roots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        if (auto* scaler = canvas->GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            scaler->Apply();
        else
            canvas->LayOutRoot();
    }
    LayoutRebuilder::RebuildAll();
    if (S().raising) return;
    S().raising = true;
    S().willRender.Raise();
    S().raising = false;
}

Event<>& Canvas::WillRenderCanvases() { return S().willRender; }

void Canvas::ResetStatics() {
    S().willRender.Clear();
    S().raising = false;
}

ENGINE_REGISTER_STATICS(Engine, &Canvas::ResetStatics);

void Canvas::LayOutRoot() {
    if (!IsRootCanvas()) return;
    RectTransform& rect = RectTransform::Of(GetGameObject());
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    rect.SetAnchorMin(Vector2::Zero());
    rect.SetAnchorMax(Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    rect.SetSizeDelta(screen / scaleFactor_);
    rect.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::Awake() { LayOutRoot(); }

void Canvas::OnEnable() { LayOutRoot(); }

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

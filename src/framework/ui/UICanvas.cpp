/*
 * Gives a view its own overlay canvas and keeps that canvas, its scaler, raycaster and safe-area
 * child in references filled on first use. UIBase::Initialize reaches OnInitialize once, which
 * adds whichever of the three components the object lacks, configures them and then fits the
 * safe-area child. The getters only look components up and never add one, so before that point
 * they can return null. The reference resolution is read from UISystem at initialisation, so
 * settings changed later do not reach an existing view.
 */
#include "framework/ui/UICanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/SafeArea.h"
#include "framework/ui/UISystem.h"

namespace halvicorn {

namespace {

template <typename T>
T* Cached(engine::Ref<T>& cache, const engine::GameObject& object) {
    // A miss is not remembered: the lookup repeats on the next call, so a component added later is
    // still found.
    if (!cache) cache = object.GetComponent<T>();
    return cache.Get();
}

template <typename T>
T& TakeOrAdd(engine::Ref<T>& cache, engine::GameObject& object) {
    if (T* found = Cached(cache, object)) return *found;
    T& added = object.AddComponent<T>();
    cache = &added;
    return added;
}

}  // namespace

engine::Canvas* UICanvas::Canvas() { return Cached(canvas_, GetGameObject()); }

engine::CanvasScaler* UICanvas::Scaler() { return Cached(scaler_, GetGameObject()); }

engine::GraphicRaycaster* UICanvas::Raycaster() { return Cached(raycaster_, GetGameObject()); }

int UICanvas::Order() {
    const engine::Canvas* canvas = Canvas();
    return canvas ? canvas->SortingOrder() : 0;
}

void UICanvas::SetOrder(int order) {
    if (engine::Canvas* canvas = Canvas()) canvas->SetSortingOrder(order);
}

engine::RectTransform* UICanvas::SafeArea() {
    if (!safeArea_) {
        if (const engine::GameObject* child = GetGameObject().FindChild("# SafeArea"))
            safeArea_ = child->GetComponent<engine::RectTransform>();
    }
    return safeArea_.Get();
}

float UICanvas::SafeTopHeight() const { return engine::SafeArea::TopInset(); }

float UICanvas::SafeBottomHeight() const { return engine::SafeArea::BottomInset(); }

void UICanvas::ApplySafeArea() {
    engine::RectTransform* safeArea = SafeArea();
    if (!safeArea) return;
    const engine::AnchorRange anchors = engine::SafeArea::Anchors();
    safeArea->SetAnchorMin(anchors.min);
    safeArea->SetAnchorMax(anchors.max);
    // With both offsets at zero the rect's edges lie exactly on the anchors; authored offsets left
    // in place would shift them.
    safeArea->SetOffsetMin(engine::Vector2::Zero());
    safeArea->SetOffsetMax(engine::Vector2::Zero());
}

void UICanvas::OnInitialize() {
    engine::GameObject& object = GetGameObject();
    engine::Canvas& canvas = TakeOrAdd(canvas_, object);
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.SetOverrideSorting(true);
    engine::CanvasScaler& scaler = TakeOrAdd(scaler_, object);
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(UISystem::Settings().referenceResolution);
    scaler.SetMatchWidthOrHeight(0.5f);
    TakeOrAdd(raycaster_, object);
    ApplySafeArea();
}

}  // namespace halvicorn

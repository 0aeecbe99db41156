#pragma once
// The root of a drawn UI tree. A root canvas in either screen-space mode spans the screen: its rect
// is the screen's size divided by the scale factor, scaled back up, so world units are screen pixels
// from the bottom left (this engine draws nothing, so a camera canvas maps the screen the same way).
// A nested canvas is an ordinary rect that can take its own sorting order.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // A nested canvas sorts by its own order only with override sorting; a root canvas always does.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The order it draws and is hit with: its own, or the enclosing canvas's when it does not override.
    int EffectiveSortingOrder() const;

    // Screen pixels per canvas unit; the root canvas's value, which a scaler sets.
    float ScaleFactor() const;
    // Sets the root canvas's factor (not below 0.0001) and lays out its rect; ignored on a nested canvas.
    void SetScaleFactor(float factor);

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The nearest enabled canvas on the object or its ancestors, or nullptr.
    static Canvas* Enclosing(const GameObject& object);
    // Every enabled root canvas on an active object, in hierarchy order.
    static std::vector<Canvas*> RootCanvases();

    // Brings every canvas up to date: scalers, root rects, then layout groups, and then raises
    // WillRenderCanvases. Runs once a frame in Engine::Tick and whenever sizes must be read before
    // that; called from a WillRenderCanvases handler it updates without raising again.
    static void ForceUpdateCanvases();
    // The pre-draw notification: raised after each update, when every rect is laid out.
    static Event<>& WillRenderCanvases();
    static void ResetStatics();

    // Fields: renderMode ("ScreenSpaceOverlay" | "ScreenSpaceCamera"), overrideSorting, sortingOrder.
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // A root canvas's rect spans the screen at its scale factor.
    void LayOutRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine

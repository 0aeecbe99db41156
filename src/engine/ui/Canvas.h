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

    // Brings every canvas up to date: scalers, root rects, then every layout, and then raises
    // WillRenderCanvases. For code that must read sizes before the frame's UI pass; called from a
    // WillRenderCanvases handler it updates without raising again.
    static void ForceUpdateCanvases();
    // The frame's UI pass in Engine::Tick: refits the root canvases that are new or whose screen size
    // changed, lays out only the layouts marked since the last pass, then raises WillRenderCanvases.
    // A frame in which nothing changed walks no scene and allocates nothing.
    static void UpdateCanvases();
    // The pre-draw notification: raised after each update, when every rect is laid out.
    static Event<>& WillRenderCanvases();
    static void ResetStatics();

    // Fields: renderMode ("ScreenSpaceOverlay" | "ScreenSpaceCamera"), overrideSorting, sortingOrder.
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    // The enabled root canvases; kept on enable, disable and reparenting instead of searched for.
    static const std::vector<Canvas*>& Roots();
    // Gives a root canvas its scaler's factor, or lays out its rect at the current one.
    void FitToScreen();
    // A root canvas's rect spans the screen at its scale factor.
    void LayOutRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    int fittedWidth_ = -1;  // the screen size its rect was last laid out for
    int fittedHeight_ = -1;
};

}  // namespace engine

#pragma once
// The loading overlay's view on "LoadingCanvas": the loader's view, with a bar that eases towards the
// loader's progress. The least overlay the loading flow needs, until the interface's own view replaces it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "framework/loading/ILoaderUI.h"

namespace quorbit {

class UI_LoadingOverlay final : public engine::Component, public halvicorn::ILoaderUI {
public:
    // The bar's easing rate: the share of the remaining gap covered per second, at least MinimumSpeed.
    static constexpr float EaseRate = 8;
    static constexpr float MinimumSpeed = 0.5f;

    // Ends the boot mode for the rest of the process: the overlay sorts at the game's order from then on.
    static void CompleteInitialLoading();
    static bool IsInitialLoadingCompleted();

    // A new loader: the bar starts again from 0.
    void Show(const std::string& typeKey) override;
    // The value the bar eases towards.
    void SetProgress(float progress01) override;
    // Deactivates the overlay object.
    void Hide() override;

    // Snaps the bar to clamp(progress01, 0, 1).
    void SetProgressImmediate(float progress01);
    // The bar shows at least clamp(progress01, 0, 1) - 0.001.
    bool IsDisplayedAtLeast(float progress01) const;
    float DisplayedProgress() const { return displayed_; }
    const std::string& TypeKey() const { return typeKey_; }

    void SetFields(const nlohmann::json&) {}
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string typeKey_;
    float target_ = 0;
    float displayed_ = 0;
};

}  // namespace quorbit

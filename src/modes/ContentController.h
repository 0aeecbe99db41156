#pragma once
// The main scene's mode switcher: it owns the playable field, enters the idle stage on its first frame,
// spreads every switch of content over frames behind the loading overlay (the old field goes back to
// the pool, the new one is rented, configured and waited for), and answers the field's end: an idle
// clear advances the stage in place, an idle failure restarts it and then opens the game-over guide.
// Least form until the game modes land: entering a reward content does nothing yet, and the reward
// contents' outcomes, the weekly boss, the invasion run, entries, banners and analytics are missing.
// Main thread only.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/ContentType.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "field/MapModule.h"
#include "modes/MapModulePool.h"

namespace quorbit {

class StageField;

class ContentController final : public engine::Component {
public:
    // The content every reward content returns to.
    static constexpr ContentType DefaultContent = ContentType::Idle;
    static constexpr const char* StageFieldTemplate = "PF_StageFieldModule";
    static constexpr const char* GameOverGuidePopup = "UI_Popup_GameOver";

    // (previous, current) stage: the idle stage advanced after a clear, before the field is reconfigured.
    static engine::Event<std::int32_t, std::int32_t>& MainStageAdvanced();
    // The idle stage of that number was lost; raised before it restarts.
    static engine::Event<std::int32_t>& MainStageFailed();

    ContentType CurrentContent() const { return currentContent_; }
    // The active field; none before the first switch builds one or when building it failed.
    MapModule* CurrentModule() const { return currentModule_.Get(); }
    // A switch, a stage advance or a restart is in progress.
    bool IsSwitching() const { return switching_; }

    // Asks for a content: queued while switching (reward contents only, the last one wins), ignored when
    // locked, else switched to behind the full overlay.
    void Enter(ContentType content);
    // Leaves the current content for the default one (rebuilding it when already there); deferred to the
    // end of a running switch.
    void ExitToDefault();
    // Rebuilds the current content behind the full overlay, or behind the stage loader without the final
    // fill; ignored while switching.
    void ReloadCurrent();
    void ReloadCurrentHidden();

    void SetFields(const nlohmann::json&) {}

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SwitchTo(ContentType content, bool showProgress);
    // Ends a switch that stopped on an error: logged once, the overlay hidden, no switch left running.
    void AbandonSwitch(const std::exception& error, bool completeInitialLoading);
    // Rents, configures, subscribes and enters the content's field; leaves none when it cannot be rented.
    void BuildModule(ContentType content);
    void ClearCurrentModule();
    // Takes the queued entry when not switching; true when a switch started.
    bool TryEnterPendingContent();

    // ---- Outcomes (ContentControllerOutcomes.cpp)
    void OnModuleCleared(MapModule& module);
    void OnModuleFailed(MapModule& module);
    engine::Routine AdvanceDefaultStage(engine::Ref<StageField> field);
    engine::Routine RestartCurrentStage(engine::Ref<StageField> field);
    // The shared middle of both: reconfigures the field in place while it is still current and waits
    // for its preparation; failed when configuring threw (logged, the overlay hidden, the switch over).
    engine::Routine ReconfigureInPlace(engine::Ref<StageField> field, bool& failed);
    void ShowPendingGameOverGuide();

    ContentType currentContent_ = ContentType::Idle;
    engine::Ref<MapModule> currentModule_;
    bool switching_ = false;
    bool exitToDefaultPending_ = false;
    bool showGameOverGuidePending_ = false;
    std::optional<ContentType> pendingContentEntry_;
    engine::ConnectionId clearedConnection_ = 0;
    engine::ConnectionId failedConnection_ = 0;
    MapModulePool modulePool_;
};

}  // namespace quorbit

#pragma once
// The main scene's mode switcher: it owns the playable field, enters the default content (the idle stage)
// on its first frame, and spreads every switch of content over frames behind the loading overlay (the old
// field goes back to the pool, the new one is rented by the catalogue, configured and waited for). It
// answers the field's end: the idle stage advances or restarts in place, an invasion run goes on to its
// next level on the same field, and a finished reward content is settled through the result panel and
// left for the default content. A weekly boss run is played as Boss on its own arena and settled by the
// weekly boss progress; no way out of the arena leaves the run active. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/currency/CurrencyType.h"
#include "core/data/ContentType.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "modes/MapModulePool.h"
#include "modes/weeklyboss/WeeklyBossEntryFailure.h"
#include "modes/weeklyboss/WeeklyBossRun.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"
#include "stage/MapModule.h"

namespace quorbit {

class StageField;

class ContentController final : public engine::Component {
public:
    static constexpr const char* StageFieldTemplate = "PF_StageFieldModule";
    static constexpr const char* BossFieldTemplate = "PF_BossFieldModule";
    static constexpr const char* MilkyWayFieldTemplate = "PF_MilkyWayFieldModule";
    // The reward's grant reason and sound when no result panel can take it.
    static constexpr std::string_view StageClearReason = "stage_clear";
    static constexpr const char* RewardSound = "SFX_Reward";

    // Seconds of scaled time every switch waits in its resource step; nothing in the game sets it.
    static inline float LoadingTestDelay = 0;

    // A reward content was entered (raised as GameplayEvents::ContentEntered).
    static engine::Event<ContentType>& ContentEntered();
    // A milky-way run was cleared (GameplayEvents::ContentProgressed).
    static engine::Event<ContentType>& ContentProgressed();
    // The invasion level just cleared (GameplayEvents::InvasionStageCleared).
    static engine::Event<std::int32_t>& InvasionStageCleared();
    // (previous, current) stage: the idle stage advanced after a clear, before the field is reconfigured.
    static engine::Event<std::int32_t, std::int32_t>& MainStageAdvanced();
    // The idle stage of that number was lost; raised before it restarts.
    static engine::Event<std::int32_t>& MainStageFailed();
    // The controller that awoke last, while it lives; none before. The views above the modes read the
    // current field and content through it.
    static ContentController* Active();

    ContentType CurrentContent() const { return currentContent_; }
    // The active field; none before the first switch builds one or when building it failed.
    MapModule* CurrentModule() const { return currentModule_.Get(); }
    // A switch, a stage advance or restart, or an invasion result is in progress.
    bool IsSwitching() const { return switching_; }
    // The content every reward content returns to (the scene's "defaultContent", the idle stage).
    ContentType DefaultContent() const { return defaultContent_; }

    // Asks for a content: queued while switching (reward contents only, the last one wins), ignored when
    // locked or, for a reward content, without a free entry or ticket; else switched to behind the full
    // overlay, popups and panels closed first for a reward content.
    void Enter(ContentType content);
    // Enter for a reward content with an advert entry; ignored for any other content or past the advert
    // limit.
    void EnterWithAd(ContentType content);
    // Begins a weekly boss run of today's tower (WeeklyBossProgress::TryBegin owns its entry and checks)
    // and switches to its arena behind the full overlay, popups and panels closed first. RunAlreadyActive
    // while switching or with a run pending or active; else the code TryBegin gives.
    bool EnterWeeklyBoss(WeeklyBossEntryFailure& failure);
    bool EnterWeeklyBoss();
    // The developer entry into the arena of a day: always refused, nothing kept.
    bool EnterWeeklyBossDebug(WeeklyBossTowerDay) { return false; }
    // Goes to the default content and reopens the weekly boss screens for the day once it is there.
    void ReturnToSubjugation(WeeklyBossTowerDay day);
    // Leaves the current content for the default one (rebuilding it when already there), ending the
    // entry or the invasion run; deferred to the end of a running switch.
    void ExitToDefault();
    // Rebuilds the current content behind the full overlay, or behind the stage loader without the final
    // fill; ignored while switching. No entry is taken; a weekly boss run is left (the arena is rebuilt as
    // a plain Boss content).
    void ReloadCurrent();
    void ReloadCurrentHidden();

    // "mapRoot" and "modulePoolRoot": paths of the active and parked fields' parents below this object
    // (this object, and the map root, when absent); "defaultContent" (a content's name; any other text
    // throws std::invalid_argument and nothing is kept); "useDiagonalRightField".
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SwitchTo(ContentType content, bool showProgress);
    // The content a reload rebuilds: the current one, the default content for the idle stage.
    ContentType ReloadedContent() const;
    // Waits LoadingTestDelay when it is positive.
    engine::Routine PrepareResources();
    // Ends a switch that stopped on an error (logged, the overlay hidden, no switch left running) and
    // leaves the content for the default one; the default content's own failure is not tried again.
    void AbandonSwitch(const std::exception& error, bool completeInitialLoading, ContentType content);
    // Rents by the catalogue, configures, subscribes and enters the content's field; leaves none when it
    // cannot be rented.
    void BuildModule(ContentType content);
    // The run's arena, rented, configured and told of the switches; none when it cannot be rented.
    MapModule* BuildWeeklyBossArena();
    // Makes the built field current, subscribes the outcome handlers and enters it.
    void EnterModule(MapModule& module);
    // Forgets the weekly boss run; one that could not settle (value changes locked) is abandoned, so the
    // tower can be entered again.
    void LeaveWeeklyBoss();
    void ClearCurrentModule();
    // Closes what is open and starts the switch to a reward content whose entry was taken.
    void BeginRewardContent(ContentType content);
    // Takes the queued entry when not switching; true when a switch started.
    bool TryEnterPendingContent();
    // The member name in lower case, as analytics and the banner placements name a content.
    static std::string LowerCaseName(ContentType content);
    // The banner with the "combat_" placement in Boss, MilkyWay and Invasion once a combat content was
    // entered; hidden otherwise.
    void SyncBannerFor(ContentType content);

    // ---- Outcomes (ContentControllerOutcomes.cpp)
    void OnModuleCleared(MapModule& module);
    void OnModuleFailed(MapModule& module);
    // A cleared reward content: its entry completed, its clear recorded, its reward handed to the panel.
    void SettleRewardContentClear(ContentType content);
    // Leaves a failed or left content for the default one: a running invasion run is finished with the
    // result, another reward content is reported with it and its entry cancelled (MilkyWay) or completed.
    void LeaveForDefault(std::string_view result);
    // Ends the running invasion run, shows its reward and returns to the default content; nothing
    // without a run.
    void FinishInvasionRun(std::string_view resultType);
    // Opens the result panel for the content's reward, at the content's advert multiplier, with onDone
    // for its close; false when no panel opened.
    bool ShowResultPanel(ContentType content, CurrencyType currency, std::int32_t amount,
                         std::function<void()> onDone);
    engine::Routine AdvanceDefaultStage(engine::Ref<StageField> field);
    // The invasion field goes on to the run's next level.
    engine::Routine AdvanceInvasionStage(engine::Ref<StageField> field);
    engine::Routine RestartCurrentStage(engine::Ref<StageField> field);
    // The shared middle of the three: reconfigures the field for the content in place while it is still
    // current and waits for its preparation; failed when configuring threw (the switch is then over).
    engine::Routine ReconfigureInPlace(engine::Ref<StageField> field, ContentType content, bool& failed);
    void ShowPendingGameOverGuide();

    // ---- Weekly boss outcomes (ContentControllerWeeklyBoss.cpp)
    // The arena's clear or time-out settled and shown on the result panel; true when the module is the
    // running arena.
    bool TrySettleWeeklyBoss(MapModule& module, bool cleared);
    // An arena that finished while the switch ran (its events ignored) is settled now.
    void ResolveDeferredWeeklyBossState();
    void ShowPendingSubjugationReturn();

    // Scene fields.
    std::string mapRootPath_;
    std::string modulePoolRootPath_;
    ContentType defaultContent_ = ContentType::Idle;
    bool useDiagonalRightField_ = false;

    ContentType currentContent_ = ContentType::Idle;
    engine::Ref<MapModule> currentModule_;
    // The weekly-boss floor, clears + 1 of a reward content, 0 for the idle stage.
    std::int32_t activeContentLevel_ = 0;
    bool switching_ = false;
    bool exitToDefaultPending_ = false;
    bool showGameOverGuidePending_ = false;
    std::optional<ContentType> pendingContentEntry_;
    bool pendingContentEntryWithAd_ = false;
    // A run was begun and its switch has not taken it over yet.
    bool weeklyBossEntryPending_ = false;
    // The current field is the arena of weeklyBossRun_.
    bool weeklyBossActive_ = false;
    WeeklyBossRun weeklyBossRun_;
    bool subjugationReturnPending_ = false;
    WeeklyBossTowerDay subjugationReturnDay_ = WeeklyBossTowerDay::Monday;
    engine::ConnectionId clearedConnection_ = 0;
    engine::ConnectionId failedConnection_ = 0;
    MapModulePool modulePool_;
};

}  // namespace quorbit

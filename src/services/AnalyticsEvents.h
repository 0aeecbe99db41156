#pragma once
// The game's analytics reports. Least form until the adapters land: nothing is reported.

#include <cstdint>
#include <string_view>

namespace quorbit {

class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    // Reports a new highest stage once.
    static void MaxStageReached([[maybe_unused]] std::int32_t stage) {}
    // Reports "currency_spend": the amount of the currency spent on the sink, and the balance after it.
    static void CurrencySpend([[maybe_unused]] std::string_view currency, [[maybe_unused]] std::string_view sink,
                              [[maybe_unused]] std::int64_t amount, [[maybe_unused]] std::int64_t balanceAfter) {}
    // Reports "weapon_draw" with the star cost.
    static void WeaponDraw([[maybe_unused]] std::int32_t cost) {}
    // Reports "weapon_merge" with the result grade's name as "to_grade".
    static void WeaponMerge([[maybe_unused]] std::string_view toGrade) {}

    // Reports "currency_earn": the amount of the currency earned from the source, and the balance after it.
    static void CurrencyEarn([[maybe_unused]] std::string_view currency, [[maybe_unused]] std::string_view source,
                             [[maybe_unused]] std::int64_t amount, [[maybe_unused]] std::int64_t balanceAfter) {}

    // Reports "training" with the last cleared stage and the training count (each at least 1), and
    // whether it was the first training.
    static void TrainingExecuted([[maybe_unused]] std::int32_t lastClearedStage,
                                 [[maybe_unused]] std::int32_t trainingCount) {}

    // Reports "content_enter": the mode's lower-case name and how it was entered ("free", "ticket", "ad").
    static void ContentEnter([[maybe_unused]] std::string_view contentType, [[maybe_unused]] std::string_view entryType) {}
    // Reports "content_complete": the mode's lower-case name and how it ended ("clear", "fail", "exit").
    static void ContentComplete([[maybe_unused]] std::string_view contentType, [[maybe_unused]] std::string_view result) {}
    // Reports "stage_clear" for an idle stage above 0.
    static void LevelClear([[maybe_unused]] std::int32_t stage) {}
    // Reports "stage_fail" with the reason for an idle stage above 0.
    static void LevelFail([[maybe_unused]] std::int32_t stage, [[maybe_unused]] std::string_view reason) {}

    // Reports "game_start" once a process (whether this is the device's first session), then the day's
    // equipped-weapons report.
    static void GameStart() {}
    // Reports "shop_open" with where the shop was opened from ("hud", ...).
    static void ShopOpen([[maybe_unused]] std::string_view entryPoint) {}
};

}  // namespace quorbit

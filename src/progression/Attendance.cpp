/*
 * Answers the daily check-in's questions from a saved row index and the day key of the last claim,
 * and pays a claim. ClaimableDay decides whether today is open, and CanClaim, CurrentDay and Claim
 * share it. Claim is the method here that writes the index and the key; it tells subscribers
 * through Changed once both are stored.
 */
#include "progression/Attendance.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "core/currency/Stars.h"
#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/DailyResetGate.h"
#include "engine/core/Statics.h"
#include "framework/idle/AttendanceRules.h"
#include "framework/save/Save.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

std::string ClaimedKey() { return ProcessPlayerData().AttendanceClaimDate.Value().value_or(""); }

// Today's key when the server day is known and today has not been claimed.
std::optional<std::string> ClaimableDay() {
    const std::string claimed = ClaimedKey();
    const auto day = DailyResetGate::TryEvaluate(claimed);
    if (!day || !halvicorn::AttendanceRules::CanClaim(day->currentKey, claimed)) return std::nullopt;
    return day->currentKey;
}

ENGINE_REGISTER_STATICS(Game, &Attendance::ResetStatics);

}  // namespace

std::span<const DailyCheckRow> Attendance::Rows() {
    const DataTable<DailyCheckRow>* table = GameData::Table<DailyCheckRow>();
    if (!table) return {};
    return table->All();
}

int Attendance::CycleLength() { return static_cast<int>(Rows().size()); }

bool Attendance::CanClaim() { return ClaimableDay().has_value(); }

bool Attendance::ShouldOpenOnLogin() { return CanClaim() && CycleLength() > 0; }

int Attendance::CurrentDay() {
    const int cycle = CycleLength();
    if (cycle == 0) return 1;
    const std::int32_t index = ProcessPlayerData().AttendanceDay.Value();
    // Index 0 means both a cycle not yet started and one just finished, so the claim state tells
    // them apart. With 7 rows, the seventh claim stores 0 and the rest of that day gives 8; when
    // the next day opens, the same 0 gives 1.
    if (index == 0 && !CanClaim()) return cycle + 1;
    // The largest value is turned away here because index + 1 below would overflow.
    if (index < 0 || index == std::numeric_limits<std::int32_t>::max()) return 1;
    // A saved index past the end, as after the table shrank, stays on the last day: 9 with 7 rows
    // gives 7.
    return std::min(index + 1, cycle);
}

bool Attendance::Claim() {
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    const std::optional<std::string> today = ClaimableDay();
    const std::span<const DailyCheckRow> rows = Rows();
    if (!today || rows.empty()) return false;
    PlayerData& data = ProcessPlayerData();
    const int cycle = static_cast<int>(rows.size());
    // The saved index may lie outside the table, so it is held to a real row before it is used:
    // with 7 rows, -3 picks the first and 9 the last.
    const int index = std::clamp(data.AttendanceDay.Value(), 0, cycle - 1);
    const DailyCheckRow& row = rows[static_cast<std::size_t>(index)];
    // Tested before anything is written, so a refused row leaves the index and the day key as they
    // were.
    if (!detail::EqualsIgnoringCase(row.Reward, "Star")) return false;

    Stars::Add(row.Count);
    AnalyticsEvents::CurrencyEarn("star", "attendance", row.Count, Stars::Amount());
    // The index and the day key must both be set before SaveAll: the key closes today to
    // ClaimableDay, the index selects the row of the next claim.
    data.AttendanceDay.SetValue(halvicorn::AttendanceRules::NextDayIndex(index, cycle));
    data.AttendanceClaimDate.SetValue(*today);
    halvicorn::Save::SaveAll();
    // Raised last, so a subscriber that asks CanClaim or CurrentDay sees the finished claim.
    Changed().Raise();
    return true;
}

void Attendance::RefreshDailyState() { Changed().Raise(); }

engine::Event<>& Attendance::Changed() {
    static engine::Event<> changed;
    return changed;
}

void Attendance::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit

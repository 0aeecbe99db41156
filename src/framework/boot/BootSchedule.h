#pragma once
// From declarations to the ordered list of entries the runner walks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/BootStepRegistry.h"

namespace halvicorn {

struct StepDefinition {
    std::int32_t Order = 0;
    std::int32_t AwaitOrder = BootStepAttribute::NoAwaitOrder;
    bool StopOnFailure = false;
    const BootStepDeclaration* Type = nullptr;

    // Started in the background at Order and awaited at AwaitOrder.
    bool IsDeferred() const { return Order < AwaitOrder; }
};

enum class EntryKind { Blocking = 0, Start = 1, Await = 2 };

struct ScheduleEntry {
    std::int32_t Order = 0;
    EntryKind Kind = EntryKind::Blocking;
    IBootStep* Step = nullptr;
    bool StopOnFailure = false;
    std::string TieBreak;  // the step class's full name; empty for explicit lists
};

// The entries and the step instances they point at.
struct BootSchedule {
    std::vector<std::shared_ptr<IBootStep>> steps;  // shared: an orphaned background task keeps its step
    std::vector<ScheduleEntry> entries;
};

// The registry's definitions by Order, then full class name (ordinal).
std::vector<StepDefinition> DiscoverDefinitions(const BootStepRegistry& registry);
// One instance per definition, one entry per in-line step and two per deferred one, sorted by
// CompareEntries. A class that cannot be created is logged and left out.
BootSchedule BuildSchedule(const std::vector<StepDefinition>& definitions);
// Order, then awaits before the other kinds, then the tie-break (ordinal).
bool CompareEntries(const ScheduleEntry& a, const ScheduleEntry& b);
int KindRank(EntryKind kind);

}  // namespace halvicorn

/*
 * Turns registered step declarations into the sorted entries of a boot run. DiscoverDefinitions
 * copies each declaration's ordering settings, BuildSchedule creates the steps and expands them
 * into entries, and CompareEntries fixes the final sequence.
 */
#include "framework/boot/BootSchedule.h"

#include <algorithm>
#include <exception>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"

namespace halvicorn {

std::vector<StepDefinition> DiscoverDefinitions(const BootStepRegistry& registry) {
    std::vector<StepDefinition> definitions;
    for (const BootStepDeclaration& declaration : registry.Declarations()) {
        const BootStepAttribute& a = declaration.attribute;
        // Stores the declaration's address, so a definition is usable only while that declaration
        // stays in place.
        definitions.push_back({a.Order, a.AwaitOrder, a.StopOnFailure, &declaration});
    }
    std::stable_sort(definitions.begin(), definitions.end(), [](const StepDefinition& x, const StepDefinition& y) {
        if (x.Order != y.Order) return x.Order < y.Order;
        return x.Type->fullName < y.Type->fullName;
    });
    return definitions;
}

BootSchedule BuildSchedule(const std::vector<StepDefinition>& definitions) {
    BootSchedule schedule;
    for (const StepDefinition& definition : definitions) {
        std::shared_ptr<IBootStep> step;
        try {
            step = definition.Type->create();
        } catch (...) {
            engine::Log::Error("[Halvicorn.Boot] Failed to instantiate " + definition.Type->shortName + ": " +
                               engine::ErrorMessage(std::current_exception()));
            // Skipped before any entry is added, so the class does not count towards the total
            // steps.
            continue;
        }
        const std::string& name = definition.Type->fullName;
        // With Order 10 and AwaitOrder 50, the step gets a Start entry at 10 and an Await entry at
        // 50. Only the Await carries StopOnFailure, because the background task's error surfaces
        // there.
        if (definition.IsDeferred()) {
            schedule.entries.push_back({definition.Order, EntryKind::Start, step.get(), false, name});
            schedule.entries.push_back(
                {definition.AwaitOrder, EntryKind::Await, step.get(), definition.StopOnFailure, name});
        } else {
            schedule.entries.push_back({definition.Order, EntryKind::Blocking, step.get(), definition.StopOnFailure, name});
        }
        // Entries hold raw pointers, so the schedule must own the step; the move comes last
        // because step.get() is read above.
        schedule.steps.push_back(std::move(step));
    }
    std::stable_sort(schedule.entries.begin(), schedule.entries.end(), &CompareEntries);
    return schedule;
}

// At equal Order 50, an Await sorts ahead of a Blocking or Start entry whatever their names, so
// the awaited step is finished before the others begin.
int KindRank(EntryKind kind) { return kind == EntryKind::Await ? 0 : 1; }

bool CompareEntries(const ScheduleEntry& a, const ScheduleEntry& b) {
    if (a.Order != b.Order) return a.Order < b.Order;
    if (KindRank(a.Kind) != KindRank(b.Kind)) return KindRank(a.Kind) < KindRank(b.Kind);
    return a.TieBreak < b.TieBreak;
}

}  // namespace halvicorn

/*
 * Collects reset functions in one list and runs them sorted by stage.
 */
#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace engine::Statics {
namespace {

struct Registration {
    Stage stage;
    ResetFn reset;
};

// Built on first use, because Register runs during static initialisation of other translation
// units, possibly before this one's.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

}  // namespace

bool Register(Stage stage, ResetFn reset) {
    Registrations().push_back({stage, reset});
    return true;
}

void ResetAll(Order order) {
    // Works on a copy, so reversing and sorting leave the registration order intact for the next
    // call.
    std::vector<Registration> run = Registrations();
    if (order == Order::ReversedWithinStage) std::reverse(run.begin(), run.end());
    // Stable, so that within a stage the order above holds.
    std::stable_sort(run.begin(), run.end(),
                     [](const Registration& a, const Registration& b) { return a.stage < b.stage; });
    for (const Registration& registration : run) registration.reset();
}

}  // namespace engine::Statics

#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace engine::Statics {
namespace {

struct Registration {
    Stage stage;
    ResetFn reset;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

}  // namespace

bool Register(Stage stage, ResetFn reset) {
    Registrations().push_back({stage, reset});
    return true;
}

void ResetAll() {
    auto& registrations = Registrations();
    std::stable_sort(registrations.begin(), registrations.end(),
                     [](const Registration& a, const Registration& b) { return a.stage < b.stage; });
    for (const Registration& registration : registrations) registration.reset();
}

}  // namespace engine::Statics

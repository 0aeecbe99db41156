/*
 * Keeps one declaration per full type name and ignores later repeats; the function-local static
 * makes the global registry ready for whichever translation unit declares first.
 */
#include "framework/boot/BootStepRegistry.h"

#include <algorithm>

namespace halvicorn {

BootStepRegistry& BootStepRegistry::Global() {
    static BootStepRegistry registry;
    return registry;
}

void BootStepRegistry::Add(BootStepDeclaration declaration) {
    const auto same = [&](const BootStepDeclaration& d) { return d.fullName == declaration.fullName; };
    if (std::any_of(declarations_.begin(), declarations_.end(), same)) return;
    declarations_.push_back(std::move(declaration));
}

}  // namespace halvicorn

#pragma once
// The table of declared boot step classes, filled at start-up by the translation units that declare them.
// The game's registry is Global(); tests build their own.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/boot/BootStepAttribute.h"
#include "framework/boot/IBootStep.h"

namespace halvicorn {

struct BootStepDeclaration {
    std::string fullName;   // with namespace: the ordinal tie-break
    std::string shortName;  // for the instantiation failure log
    BootStepAttribute attribute;
    std::function<std::unique_ptr<IBootStep>()> create;
};

class BootStepRegistry {
public:
    static BootStepRegistry& Global();

    // Declares T. Abstract classes and classes that are not steps are skipped silently, and a
    // class is declared at most once. Returns true so it can initialise a constant.
    template <typename T>
    bool Declare(BootStepAttribute attribute) {
        if constexpr (!std::is_abstract_v<T> && std::is_base_of_v<IBootStep, T>)
            Add({engine::FullTypeName(typeid(T)), engine::ShortTypeName(typeid(T)), attribute,
                 [] { return std::unique_ptr<IBootStep>(std::make_unique<T>()); }});
        return true;
    }

    // In declaration order (start-up order of translation units); the runner sorts them.
    const std::vector<BootStepDeclaration>& Declarations() const { return declarations_; }

private:
    void Add(BootStepDeclaration declaration);

    std::vector<BootStepDeclaration> declarations_;
};

}  // namespace halvicorn

#define HALVICORN_BOOT_CONCAT_INNER(a, b) a##b
#define HALVICORN_BOOT_CONCAT(a, b) HALVICORN_BOOT_CONCAT_INNER(a, b)
// Declares a step class to the game's registry, at namespace scope of any .cpp.
#define HALVICORN_BOOT_STEP(Type, ...)                                                            \
    [[maybe_unused]] static const bool HALVICORN_BOOT_CONCAT(bootStepDeclared_, __LINE__) =     \
        ::halvicorn::BootStepRegistry::Global().Declare<Type>(::halvicorn::BootStepAttribute{__VA_ARGS__})

#pragma once
// A template provider that asks a function.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/entities/IEntityTemplateProvider.h"

namespace halvicorn {

class DelegateTemplateProvider final : public IEntityTemplateProvider {
public:
    using Resolver = std::function<std::shared_ptr<const engine::Template>(std::string_view key)>;

    // Throws std::invalid_argument naming "resolver" when the function is empty.
    explicit DelegateTemplateProvider(Resolver resolver);

    // The function's answer.
    std::shared_ptr<const engine::Template> Provide(std::string_view key) override;

private:
    Resolver resolver_;
};

}  // namespace halvicorn

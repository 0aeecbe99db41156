/*
 * Forwards each key to a function given at construction; an empty function is refused there, so
 * Provide can call it without a check.
 */
#include "framework/entities/DelegateTemplateProvider.h"

#include <stdexcept>
#include <utility>

namespace halvicorn {

DelegateTemplateProvider::DelegateTemplateProvider(Resolver resolver) : resolver_(std::move(resolver)) {
    if (!resolver_) throw std::invalid_argument("DelegateTemplateProvider: resolver is missing");
}

std::shared_ptr<const engine::Template> DelegateTemplateProvider::Provide(std::string_view key) {
    return resolver_(key);
}

}  // namespace halvicorn

/*
 * Turns a type's mangled name into a readable one through the C++ ABI, falling back to the mangled
 * name when that fails.
 */
#include "framework/boot/detail/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace halvicorn::detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    const auto colons = full.rfind("::");
    // "quorbit::PlayerBootStep" has its last "::" at 7, so the name starts at 9.
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

}  // namespace halvicorn::detail

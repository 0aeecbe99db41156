/*
 * Reads the text of a carried exception by rethrowing it and letting the catch clauses sort it by
 * type.
 */
#include "engine/core/ErrorMessage.h"

namespace engine {

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string InnermostErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        // An outer error wrapping a middle one wrapping an inner one recurses twice and yields the
        // inner text.
        if (nested.nested_ptr()) return InnermostErrorMessage(nested.nested_ptr());
    } catch (...) {
    }
    return ErrorMessage(error);
}

}  // namespace engine

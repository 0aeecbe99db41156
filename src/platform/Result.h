#pragma once
// The outcome of an operation that can fail for expected reasons: a value, or an error with its
// message. Platform services return these instead of throwing across their callers.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string message;
};

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only on success.
    const T& Value() const& {
        assert(Ok() && "Result::Value on a failure");
        return std::get<0>(state_);
    }
    T& Value() & {
        assert(Ok() && "Result::Value on a failure");
        return std::get<0>(state_);
    }
    T&& Value() && {
        assert(Ok() && "Result::Value on a failure");
        return std::get<0>(std::move(state_));
    }
    // The error; only on failure.
    const Error& Failure() const {
        assert(!Ok() && "Result::Failure on a success");
        return std::get<1>(state_);
    }
    // The error's message; empty on success.
    const std::string& Message() const {
        static const std::string none;
        return Ok() ? none : Failure().message;
    }

private:
    std::variant<T, Error> state_;
};

// Success without a value, or an error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool Ok() const { return !error_; }
    explicit operator bool() const { return Ok(); }
    const Error& Failure() const {
        assert(!Ok() && "Result::Failure on a success");
        return *error_;
    }
    const std::string& Message() const {
        static const std::string none;
        return Ok() ? none : error_->message;
    }

private:
    std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace platform

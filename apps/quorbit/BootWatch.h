#pragma once
// Why a boot did not finish, for the summary: the failed step and its error, or the entry it was held
// at with the first and the last warning or error logged since that entry began (the first is mostly
// the cause, the last what it came to). Watches while it lives.

#include <exception>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/boot/IBootStep.h"

namespace quorbit {

class BootWatch final : public engine::ILogSink {
public:
    BootWatch();
    ~BootWatch() override;
    BootWatch(const BootWatch&) = delete;
    BootWatch& operator=(const BootWatch&) = delete;

    void Write(const engine::LogEntry& entry) override;

    // For a boot that did not finish: "at <step>: <cause>", or "before the first step: <cause>".
    std::string Reason() const;

private:
    std::string step_;
    std::string cause_;
    std::string latest_;
    bool failed_ = false;
    engine::ScopedConnection<halvicorn::IBootStep&> starting_;
    engine::ScopedConnection<halvicorn::IBootStep&, std::exception_ptr> failedStep_;
};

}  // namespace quorbit
